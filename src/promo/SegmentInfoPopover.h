#pragma once

#include "promo/DiagramSegmentInfoPopoverVC.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVariantAnimation;

// The small window a usage-bar segment opens above itself while the pointer
// is over it: the controller's view on top and an arrow below, pointing down
// at the segment. Where its window has no room above the segment it opens
// below, the arrow on top pointing up; sideways it stays inside the window,
// the arrow still at the segment. It never takes the focus or the active
// state, and it closes only when its segment closes it.
class SegmentInfoPopover : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kArrowWidth = 16;
  static constexpr int kArrowHeight = 8;
  // The fade-in of an animated opening, in seconds of design time.
  static constexpr double kFadeInSeconds = 0.15;

  explicit SegmentInfoPopover(QWidget* owner);

  DiagramSegmentInfoPopoverVC* contentViewController() const { return contentViewController_; }
  // Takes the controller's view in as the popover's content.
  void setContentViewController(DiagramSegmentInfoPopoverVC* controller);
  QSize contentSize() const { return contentSize_; }
  void setContentSize(QSize size);
  bool animates() const { return animates_; }
  void setAnimates(bool animates) { animates_ = animates; }

  bool isShown() const { return isVisible(); }
  // Opens the popover above `rect` of `view`, its arrow at the middle of the
  // rectangle's top edge (below it, at its bottom edge, when `view`'s window
  // has no room above); fades in when it animates.
  void showRelativeTo(const QRect& rect, QWidget& view);
  bool pointsUp() const { return pointsUp_; }
  // Closes at once.
  void closePopover();

  // The outline: the content's rectangle, rounded as the content asks, and
  // the arrow under it (over it when it points up), at the anchor's middle.
  QPainterPath windowShape() const;

 private:
  void updateShape();
  int contentTop() const { return pointsUp_ ? kArrowHeight : 0; }
  void placeContent();

  QPointer<DiagramSegmentInfoPopoverVC> contentViewController_;
  QSize contentSize_;
  bool animates_ = true;
  bool pointsUp_ = false;
  // The arrow's middle across the popover; none is the middle of the content.
  std::optional<int> arrowMiddle_;
  QVariantAnimation* fadeIn_;
};
