#pragma once

#include "promo/DiskUsageCategoryType.h"

#include <QtGlobal>

// One category's sizes and item count, as the panel, its tiles and its
// detail pages read it. Any object with these fields can stand in.
class DiskUsageFileInfoProtocol {
 public:
  virtual ~DiskUsageFileInfoProtocol() = default;

  // The junk-files record's parts, in bytes.
  virtual quint64 cachesSize() const = 0;
  virtual void setCachesSize(quint64 size) = 0;
  virtual quint64 downloadsSize() const = 0;
  virtual void setDownloadsSize(quint64 size) = 0;
  // What emptying the Trash would free.
  virtual quint64 trashSize() const = 0;
  virtual void setTrashSize(quint64 size) = 0;
  // Every other record's bytes and items.
  virtual quint64 size() const = 0;
  virtual void setSize(quint64 size) = 0;
  virtual quint64 count() const = 0;
  virtual void setCount(quint64 count) = 0;
  virtual DiskUsageCategoryType fileCategory() const = 0;
  virtual void setFileCategory(DiskUsageCategoryType category) = 0;

  // Junk files: caches + downloads + trash; any other category: size.
  virtual quint64 getTotalSize() const = 0;
};
