#include "promo/UniversalDiagramViewControllerBase.h"

#include "promo/DiskUsageAnimationTiming.h"
#include "promo/UniversalDiagramSegmentViewBase.h"
#include "promo/UniversalDiagramView.h"

#include <QHBoxLayout>
#include <QParallelAnimationGroup>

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
  if (view_) view_->segmentsLayout()->addWidget(segment);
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
  const double available = segmentsAvailableWidth();
  const qint64 total = overallSize();
  for (UniversalDiagramSegmentViewBase* segment : segmentViews()) {
    if (!segment->size()) continue;
    // Nothing to share while the sizes add up to nothing.
    const double width = total > 0 ? available * (double(*segment->size()) / double(total)) : 0.0;
    segment->setWidth(width, group, durationMs);
  }
  connect(group, &QAbstractAnimation::finished, this, [bar = QPointer<UniversalDiagramViewControllerBase>(this)] {
    if (bar) bar->segmentWidthsSettled();
  });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void UniversalDiagramViewControllerBase::segmentWidthsSettled() {
  for (UniversalDiagramSegmentViewBase* segment : segmentViews()) segment->updateTrackingArea();
}
