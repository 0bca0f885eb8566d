#pragma once

#include "promo/DiskUsageFileInfoProtocol.h"

#include <memory>

// What the disk-usage detail pages ask of the panel; categories travel as
// their raw values (DiskUsageCategoryType).
class DiskUsageDetailedViewDelegate {
 public:
  virtual ~DiskUsageDetailedViewDelegate() = default;
  // Open (or get) the maker's product that serves the category.
  virtual void launchApp(qint64 category) = 0;
  // Whether that product is installed.
  virtual bool ifAppExistForType(qint64 category) = 0;
  // The category's latest record, or none.
  virtual std::shared_ptr<DiskUsageFileInfoProtocol> getInfoForCategory(qint64 category) = 0;
  // Remember the page shown last.
  virtual void saveLastState(qint64 category) = 0;
  // Slide back to the overview.
  virtual void returnToOverallSection() = 0;
};
