#pragma once

#include "promo/DiskUsageCategoryType.h"

// What a detail-page switcher button changes: the category the detail area
// shows.
class DiskUsageDetailedInfoCategorySource {
 public:
  virtual ~DiskUsageDetailedInfoCategorySource() = default;
  virtual DiskUsageCategoryType currentCategory() const = 0;
  virtual void setCurrentCategory(DiskUsageCategoryType category) = 0;
};
