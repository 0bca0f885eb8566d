/*
 * Turns a click on a segment of the usage bar into a showView request to the delegate. The
 * constructor does the wiring, once the base class is built.
 */
#include "promo/DiskUsageDiagramViewController.h"

#include "promo/DiskUsageCategoryDelegate.h"

DiskUsageDiagramViewController::DiskUsageDiagramViewController(QObject* parent)
    : UniversalDiagramViewController<DiskUsageCategoryType>(parent) {
  awakeFromNib();
}

void DiskUsageDiagramViewController::awakeFromNib() {
  for (const DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    SegmentView* segment = segments().value(category);
    if (!segment) continue;
    // The delegate is looked up at click time, so it may be set after construction.
    segment->setOpenCategory([this](DiskUsageCategoryType clicked) { openCategoryView(clicked); });
  }
}

void DiskUsageDiagramViewController::openCategoryView(DiskUsageCategoryType category) {
  if (delegate_) delegate_->showView(DiskUsageCategory::rawValue(category));
}
