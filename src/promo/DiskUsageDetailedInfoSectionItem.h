#pragma once

#include <QString>

// One row of a disk-usage detail page: what is counted and its figure.
struct DiskUsageDetailedInfoSectionItem {
  QString name;
  QString value;

  friend bool operator==(const DiskUsageDetailedInfoSectionItem&, const DiskUsageDetailedInfoSectionItem&) = default;
};
