#pragma once

#include <QtGlobal>

// How the disk-usage panel's tiles and bar segments report to the panel;
// categories travel as their raw values (DiskUsageCategoryType).
class DiskUsageCategoryDelegate {
 public:
  virtual ~DiskUsageCategoryDelegate() = default;
  // Measure the category again.
  virtual void rescanCategory(qint64 category) = 0;
  // Open the category's detail page.
  virtual void showView(qint64 category) = 0;
};
