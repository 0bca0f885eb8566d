#pragma once

#include "promo/DiskDiagramDelegate.h"
#include "promo/UniversalDiagramView.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <mutex>
#include <optional>

class UniversalDiagramSegmentViewBase;

// What a usage bar does whatever its category type: it keeps the total of
// its segments' sizes and the number of segments that have had one, and
// shares its width among the sized segments in proportion to their sizes,
// animated. The width shared out is the bar's width less a 2-pixel gap
// between every two shown segments. While the total is 0 or less every
// segment gets width 0. When the row's width changes the shares are taken
// again at once, and the row's pixels are handed out by rounding the running
// total, so the segments and gaps fill the row to the last pixel. UniversalDiagramViewController adds the segments,
// one per case of a category type.
//
// The view is built when the controller is made; the owner places it in
// its container. It is destroyed with the controller.
class UniversalDiagramViewControllerBase : public QObject, public DiskDiagramDelegate {
  Q_OBJECT

 public:
  static constexpr int kSegmentsSpacing = 2;
  static constexpr double kWakeUpCornerRadius = 4.0;
  static constexpr double kWidthAnimationSeconds = 0.5;

  explicit UniversalDiagramViewControllerBase(QObject* parent = nullptr);
  ~UniversalDiagramViewControllerBase() override;

  UniversalDiagramView* view() const { return view_; }
  QWidget* segmentsStackView() const;

  bool isCursorChangingEnabled() const override { return isCursorChangingEnabled_; }
  void setIsCursorChangingEnabled(bool enabled) override { isCursorChangingEnabled_ = enabled; }

  qint64 overallSize() const;
  qint8 amountOfLoadedSegments() const;
  // The stack's width less the gaps between the loaded segments.
  double segmentsAvailableWidth() const;

  void addToOverallSize(qint64 delta) override;
  void increaseLoadedSegmentsCount() override;
  // Gives every sized segment its share of the available width, all in one
  // animation group; when the group ends every segment refreshes its
  // pointer tracking. Runs whenever a size arrives or changes.
  void updateSegmentWidths() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Every segment of the bar, in no particular order.
  virtual QList<UniversalDiagramSegmentViewBase*> segmentViews() const = 0;
  // Puts a new segment at the right end of the row.
  void appendSegment(UniversalDiagramSegmentViewBase* segment);
  // Border, border colour and corner radius of the bar.
  void applyBarStyle(std::optional<QColor> borderColor, double borderWidth, double cornerRadius);

 private:
  void loadView();
  void segmentWidthsSettled();
  // The width `segment` is due out of `available` while the sizes add up to
  // `total`.
  static double shareOf(const UniversalDiagramSegmentViewBase& segment, double available, qint64 total);
  // Gives every sized segment its share without animation.
  void shareWidthsAtOnce();
  // Sets the laid-out width of every loaded segment, left to right, to the
  // rounded end of its shown width less the rounded end of the one before.
  void layOutSegmentPixels();

  QPointer<UniversalDiagramView> view_;
  mutable std::mutex lock_;
  bool isCursorChangingEnabled_ = true;
  qint64 overallSize_ = 0;
  qint8 amountOfLoadedSegments_ = 0;
};
