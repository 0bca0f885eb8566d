#pragma once

#include "promo/DiskUsageCategoryType.h"
#include "promo/UniversalDiagramViewController.h"

class DiskUsageCategoryDelegate;

// The disk-usage panel's usage bar: one segment per disk-usage category.
// Clicking a segment asks the delegate to show that category's page.
class DiskUsageDiagramViewController : public UniversalDiagramViewController<DiskUsageCategoryType> {
 public:
  explicit DiskUsageDiagramViewController(QObject* parent = nullptr);

  // Not owned: the panel that answers it owns this bar, and so outlives
  // it; an owner that does not must clear it first.
  DiskUsageCategoryDelegate* delegate() const { return delegate_; }
  void setDelegate(DiskUsageCategoryDelegate* delegate) { delegate_ = delegate; }

  // Sends showView with the category's raw value to the delegate, if any.
  void openCategoryView(DiskUsageCategoryType category);

 private:
  void awakeFromNib();

  DiskUsageCategoryDelegate* delegate_ = nullptr;
};
