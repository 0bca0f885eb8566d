/*
 * Turns segment sizes into pixel widths. The total size and the loaded count arrive through the
 * delegate calls and must be up to date before widths are shared, since both sharing paths read
 * them. updateSegmentWidths() animates the sized segments to their shares, and shareWidthsAtOnce()
 * jumps there when the row's width changes. A segment's shownWidthChanged signal leads to
 * layOutSegmentPixels(), which turns fractional widths into whole pixels. The lock guards only the
 * total and the count; the views are used without it.
 */
#include "promo/UniversalDiagramViewControllerBase.h"

#include "promo/DiskUsageAnimationTiming.h"
#include "promo/UniversalDiagramSegmentViewBase.h"
#include "promo/UniversalDiagramView.h"

#include <QHBoxLayout>
#include <QParallelAnimationGroup>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

// The view has to exist before a derived constructor runs, because appendSegment() does nothing
// without it.
UniversalDiagramViewControllerBase::UniversalDiagramViewControllerBase(QObject* parent) : QObject(parent) {
  loadView();
}

UniversalDiagramViewControllerBase::~UniversalDiagramViewControllerBase() {
  // The segments report to this controller: they go first.
  delete view_.data();
}

void UniversalDiagramViewControllerBase::loadView() {
  auto* view = new UniversalDiagramView;
  view->segmentsLayout()->setSpacing(kSegmentsSpacing);
  view->setMasksToBounds(true);
  view->setCornerRadius(kWakeUpCornerRadius);
  view->segmentsStackView()->installEventFilter(this);
  view_ = view;
}

QWidget* UniversalDiagramViewControllerBase::segmentsStackView() const {
  return view_ ? view_->segmentsStackView() : nullptr;
}

qint64 UniversalDiagramViewControllerBase::overallSize() const {
  std::lock_guard guard(lock_);
  return overallSize_;
}

qint8 UniversalDiagramViewControllerBase::amountOfLoadedSegments() const {
  std::lock_guard guard(lock_);
  return amountOfLoadedSegments_;
}

double UniversalDiagramViewControllerBase::segmentsAvailableWidth() const {
  if (!view_) return 0;
  const double spacing = view_->segmentsLayout()->spacing();
  // With a row 300 wide, three loaded segments and spacing 2, this gives 300 - 2 * 2 = 296. The
  // count comes from the locking getter, so this must not be called with lock_ held: the mutex is
  // not recursive.
  return view_->segmentsStackView()->width() - spacing * (amountOfLoadedSegments() - 1);
}

void UniversalDiagramViewControllerBase::addToOverallSize(qint64 delta) {
  std::lock_guard guard(lock_);
  overallSize_ += delta;
}

void UniversalDiagramViewControllerBase::increaseLoadedSegmentsCount() {
  std::lock_guard guard(lock_);
  ++amountOfLoadedSegments_;
}

void UniversalDiagramViewControllerBase::appendSegment(UniversalDiagramSegmentViewBase* segment) {
  if (!view_) return;
  // The layout makes the segment a child of the row, so it is destroyed together with the view.
  view_->segmentsLayout()->addWidget(segment);
  connect(segment, &UniversalDiagramSegmentViewBase::shownWidthChanged, this,
          &UniversalDiagramViewControllerBase::layOutSegmentPixels);
}

void UniversalDiagramViewControllerBase::applyBarStyle(std::optional<QColor> borderColor, double borderWidth,
                                                       double cornerRadius) {
  if (!view_) return;
  view_->setBorderWidth(borderWidth);
  view_->setBorderColor(std::move(borderColor));
  view_->setCornerRadius(cornerRadius);
}

void UniversalDiagramViewControllerBase::updateSegmentWidths() {
  const int durationMs = DiskUsageAnimationTiming::scaledMilliseconds(kWidthAnimationSeconds);
  auto* group = new QParallelAnimationGroup(this);
  // Width and total are read once so that all shares in this round rest on the same numbers.
  const double available = segmentsAvailableWidth();
  const qint64 total = overallSize();
  for (UniversalDiagramSegmentViewBase* segment : segmentViews()) {
    // A segment that has had no size yet is left out, whereas one of size 0 takes part and gets
    // width 0.
    if (segment->size()) segment->setWidth(shareOf(*segment, available, total), group, durationMs);
  }
  // Connected before start(), because a group with no duration finishes inside that call.
  connect(group, &QAbstractAnimation::finished, this, [bar = QPointer<UniversalDiagramViewControllerBase>(this)] {
    if (bar) bar->segmentWidthsSettled();
  });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void UniversalDiagramViewControllerBase::segmentWidthsSettled() {
  for (UniversalDiagramSegmentViewBase* segment : segmentViews()) segment->updateTrackingArea();
}

double UniversalDiagramViewControllerBase::shareOf(const UniversalDiagramSegmentViewBase& segment, double available,
                                                   qint64 total) {
  // Nothing to share while the sizes add up to nothing.
  if (total <= 0 || !segment.size()) return 0.0;
  // With 296 available and sizes 100 and 300, the shares are 74 and 222. Dividing as doubles keeps
  // the fraction; integer division would give 0 for nearly every segment.
  return available * (double(*segment.size()) / double(total));
}

void UniversalDiagramViewControllerBase::shareWidthsAtOnce() {
  // Moves under way end here, without their completion: the widths have
  // settled once they have jumped.
  for (auto* group : findChildren<QParallelAnimationGroup*>(Qt::FindDirectChildrenOnly)) group->stop();
  const double available = segmentsAvailableWidth();
  const qint64 total = overallSize();
  for (UniversalDiagramSegmentViewBase* segment : segmentViews()) {
    if (segment->size()) segment->jumpToWidth(shareOf(*segment, available, total));
  }
  layOutSegmentPixels();
  segmentWidthsSettled();
}

void UniversalDiagramViewControllerBase::layOutSegmentPixels() {
  if (!view_) return;
  QHBoxLayout* row = view_->segmentsLayout();
  double runningTotal = 0;
  long laidOut = 0;
  for (int index = 0; index < row->count(); ++index) {
    auto* segment = qobject_cast<UniversalDiagramSegmentViewBase*>(row->itemAt(index)->widget());
    if (!segment || !segment->isLoaded()) continue;
    // Widths 33.4, 33.4 and 33.2 have running totals 33.4, 66.8 and 100, which round to 33, 67 and
    // 100, so the segments get 33, 34 and 33. Rounding each width alone would give 99 and leave a
    // pixel uncovered.
    runningTotal += std::max(0.0, segment->shownWidth());
    const long end = std::lround(runningTotal);
    segment->setFixedWidth(int(end - laidOut));
    laidOut = end;
  }
}

bool UniversalDiagramViewControllerBase::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the guarded view is not looked at while a widget it
  // watches is being destroyed.
  if (event->type() == QEvent::Resize && view_ && watched == view_->segmentsStackView()) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    // A change of height alone leaves running animations undisturbed.
    if (resize->size().width() != resize->oldSize().width()) shareWidthsAtOnce();
  }
  return QObject::eventFilter(watched, event);
}
