/*
 * Keeps one category's figures in plain fields behind the protocol's getters and setters. A setter
 * changes its own field without checks, so a producer can fill them in any order, and getTotalSize
 * works from the current values on each call.
 */
#pragma once

#include "promo/DiskUsageFileInfoProtocol.h"

// The record a producer fills for one category and hands to the panel. A new
// one is an empty junk-files record.
class DiskUsageFileInfo : public DiskUsageFileInfoProtocol {
 public:
  DiskUsageFileInfo() = default;

  quint64 cachesSize() const override { return cachesSize_; }
  void setCachesSize(quint64 size) override { cachesSize_ = size; }
  quint64 downloadsSize() const override { return downloadsSize_; }
  void setDownloadsSize(quint64 size) override { downloadsSize_ = size; }
  quint64 trashSize() const override { return trashSize_; }
  void setTrashSize(quint64 size) override { trashSize_ = size; }
  quint64 size() const override { return size_; }
  void setSize(quint64 size) override { size_ = size; }
  quint64 count() const override { return count_; }
  void setCount(quint64 count) override { count_ = count; }
  DiskUsageCategoryType fileCategory() const override { return fileCategory_; }
  void setFileCategory(DiskUsageCategoryType category) override { fileCategory_ = category; }

  quint64 getTotalSize() const override;

 private:
  quint64 cachesSize_ = 0;
  quint64 downloadsSize_ = 0;
  quint64 trashSize_ = 0;
  quint64 size_ = 0;
  quint64 count_ = 0;
  // Decides which fields the total counts. A record left as junkFiles with just size_ set to 100
  // totals 0, so producers of other categories must call setFileCategory.
  DiskUsageCategoryType fileCategory_ = DiskUsageCategoryType::junkFiles;
};
