#pragma once

// Hears a click on a category tile's view.
class DiskUsageCategoryViewDelegate {
 public:
  virtual ~DiskUsageCategoryViewDelegate() = default;
  virtual void categoryViewPressed() = 0;
};
