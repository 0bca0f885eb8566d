/*
 * Plays the search behind the disk-usage panel: the start calls only note their arguments, and
 * records reach the panel when a test calls report or reportSamples. Only a full search sets the
 * finder that receives them, so one must come first.
 */
#include "ScriptedSearchManager.h"

void ScriptedSearchManager::startSearchWithDelegate(QPointer<FilesInfoFinder> delegate, bool forced) {
  finder_ = delegate;
  fullSearches_.push_back(forced);
}

void ScriptedSearchManager::startSearchForType(qint64 category) { typeSearches_.push_back(category); }

bool ScriptedSearchManager::report(std::shared_ptr<DiskUsageFileInfoProtocol> info) const {
  if (!finder_) return false;
  finder_->onSpotlightManagerFoundFilesInfo(std::move(info));
  return true;
}

bool ScriptedSearchManager::reportSamples(const std::vector<DiskUsageCategoryType>& order) const {
  for (DiskUsageCategoryType category : order) {
    // Stops at the first record that finds no finder, which can also vanish between two reports.
    if (!report(sampleRecord(category))) return false;
  }
  return true;
}

std::shared_ptr<DiskUsageFileInfo> ScriptedSearchManager::record(DiskUsageCategoryType category, quint64 total,
                                                                 quint64 count) {
  auto info = std::make_shared<DiskUsageFileInfo>();
  info->setFileCategory(category);
  if (category == DiskUsageCategoryType::junkFiles) {
    info->setCachesSize(total / 2);
    info->setDownloadsSize(total / 3);
    // The rest goes to Trash, so integer division loses nothing: 100 splits into 50, 33 and 17.
    info->setTrashSize(total - total / 2 - total / 3);
  } else {
    info->setSize(total);
    info->setCount(count);
  }
  return info;
}

std::shared_ptr<DiskUsageFileInfo> ScriptedSearchManager::sampleRecord(DiskUsageCategoryType category) {
  constexpr quint64 kMiB = 1024 * 1024;
  switch (category) {
    case DiskUsageCategoryType::junkFiles: {
      // The total is 0 because the three sizes are set directly below.
      auto info = record(category, 0);
      info->setCachesSize(2'310 * kMiB);
      info->setDownloadsSize(4'870 * kMiB);
      info->setTrashSize(640 * kMiB);
      return info;
    }
    case DiskUsageCategoryType::duplicateFiles:
      return record(category, 3'420 * kMiB, 412);
    case DiskUsageCategoryType::applications:
      return record(category, 19'150 * kMiB, 64);
    case DiskUsageCategoryType::largeAndOldFiles:
      return record(category, 12'800 * kMiB, 1'288);
  }
  // Reached only for a value outside the enumerators.
  return record(category, 0);
}
