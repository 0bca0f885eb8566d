#pragma once

#include "promo/DiskUsageCategoryType.h"

#include <QtGlobal>
#include <optional>

// What one category tile shows: its category and the size found for it, if
// any has arrived yet. The panel and the tile share one record; the panel
// may change its size and then refresh the tile.
class DiskUsageCategoryInfo {
 public:
  // A record of `type` without a size.
  explicit DiskUsageCategoryInfo(DiskUsageCategoryType type) : type_(type) {}

  const std::optional<DiskUsageCategoryType>& type() const { return type_; }
  void setType(std::optional<DiskUsageCategoryType> type) { type_ = type; }
  // Bytes; none until the category has been measured.
  const std::optional<qint64>& size() const { return size_; }
  void setSize(std::optional<qint64> size) { size_ = size; }

 private:
  std::optional<DiskUsageCategoryType> type_;
  std::optional<qint64> size_;
};
