#pragma once

#include <QtGlobal>

// Opens the maker's products for the disk-usage panel and says which are
// installed; categories travel as DiskUsageCategoryType raw values.
class DiskUsageAppsLauncher {
 public:
  virtual ~DiskUsageAppsLauncher() = default;
  // Open the product that serves the category, or lead the user to get it.
  virtual void launchApp(qint64 category) = 0;
  virtual bool ifAppExistForType(qint64 category) = 0;
};
