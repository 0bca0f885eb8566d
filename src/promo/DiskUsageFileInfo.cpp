/*
 * Works out a record's total from the fields its category uses.
 */
#include "promo/DiskUsageFileInfo.h"

quint64 DiskUsageFileInfo::getTotalSize() const {
  // Caches 5, downloads 3 and trash 2 give 10, whatever size_ holds.
  if (fileCategory_ == DiskUsageCategoryType::junkFiles) return cachesSize_ + downloadsSize_ + trashSize_;
  return size_;
}
