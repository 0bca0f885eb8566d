#pragma once

#include "promo/SegmentInfoPopover.h"
#include "uikit/ButtonShadow.h"
#include "uikit/ColoredView.h"
#include "uikit/TrackingArea.h"

#include <QPointer>
#include <optional>

class DiagramSegmentInfoPopoverVC;
class DiskDiagramDelegate;
class QAnimationGroup;
class QVariantAnimation;

// One segment of a usage bar, whatever its category type: a coloured strip
// whose width is set by the bar, hidden until its first size arrives. Sizes
// are reported to the bar (its delegate); the pointer over the segment opens
// a popover naming the category and its size, and a press and release hands
// the category on (UniversalDiagramSegmentView knows the category).
//
// The pointer is tracked only while the segment's window is the active
// one; the hover ends when the window hides or loses the active state. A thin black strip just above the segment casts the configured shadow
// down into it.
class UniversalDiagramSegmentViewBase : public ColoredView {
  Q_OBJECT

 public:
  static constexpr double kShadowStripHeight = 10.0;

  explicit UniversalDiagramSegmentViewBase(QWidget* parent = nullptr);
  ~UniversalDiagramSegmentViewBase() override;

  DiskDiagramDelegate* delegate() const { return delegate_; }
  void setDelegate(DiskDiagramDelegate* delegate) { delegate_ = delegate; }

  SegmentInfoPopover* segmentInfoPopover() const { return segmentInfoPopover_; }
  DiagramSegmentInfoPopoverVC* popoverVC() const { return popoverVC_; }
  bool isMouseOverView() const { return isMouseOverView_; }
  bool isMouseDown() const { return isMouseDown_; }
  const std::optional<TrackingArea>& trackingArea() const { return trackingArea_; }
  ColoredView* shadowView() const { return shadowView_; }

  // The width the bar wants (QWidget::width() is the width laid out now).
  // A new value moves the shown width there: in an animation of
  // `durationMs` added to `group` when both are given, at once otherwise. A
  // move still under way is dropped and the new one starts where it was.
  double width() const { return width_; }
  void setWidth(double width, QAnimationGroup* group = nullptr, int durationMs = 0);
  // Lands on `width` at once, even when it is the width already wanted: a
  // move under way stops where it is aimed.
  void jumpToWidth(double width);
  // The width the segment has now, on its way to width().
  double shownWidth() const { return shownWidth_; }

  // Whether the segment has had its first size; from then on it is shown.
  bool isLoaded() const { return isLoaded_; }
  void setIsLoaded(bool loaded);

  // The size shown in the popover. A first size counts the segment in and
  // adds it to the bar's total, a different one adds the difference, and
  // either has the bar lay out its widths again; the same size again does
  // nothing, and so does none.
  const std::optional<qint64>& size() const { return size_; }
  void setSize(std::optional<qint64> size);

  // The popover text: the category's name, ": " and the formatted size.
  QString popoverText() const;

  void updateTrackingArea();
  void showPopover();
  // Gives the shadow strip its shadow; none takes it away.
  void applyShadow(const std::optional<ButtonShadow>& shadow);

 signals:
  // The shown width moved; the bar lays its row out again.
  void shownWidthChanged();

 protected:
  // The display name of the segment's category; empty without one.
  virtual QString categoryName() const = 0;
  // Hands the segment's category to its click closure, when it has both.
  virtual void openCategoryIfSet() = 0;

  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Hiding the segment or its window, or the window losing the active
  // state, ends a hover: the popover is a window of its own that Qt would
  // leave on screen.
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void setupPopover();
  void setupShadowView();
  void setShownWidth(double width);
  void setCursorIfAllowed(Qt::CursorShape shape);
  void stopWidthAnimation();
  void closePopoverAtOnce();
  void endHover();

  DiskDiagramDelegate* delegate_ = nullptr;
  QPointer<SegmentInfoPopover> segmentInfoPopover_;
  DiagramSegmentInfoPopoverVC* popoverVC_ = nullptr;
  bool isMouseOverView_ = false;
  bool isMouseDown_ = false;
  std::optional<TrackingArea> trackingArea_;
  double width_ = 0;
  double shownWidth_ = 0;
  bool isLoaded_ = false;
  std::optional<qint64> size_;
  ColoredView* shadowView_ = nullptr;
  QPointer<QVariantAnimation> widthAnimation_;
};
