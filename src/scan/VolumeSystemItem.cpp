/*
 * Derives the figures of a scanned volume from its capacity, its free space and the total the base
 * class keeps. The maxima by level are cleared before each recount and after a removal, so
 * isMaxSizesValid stays false until level 0 is raised again.
 */
#include "scan/VolumeSystemItem.h"

#include <algorithm>

#include "scan/ItemArena.h"
#include "scan/SpecialSystemItem.h"

VolumeSystemItem::VolumeSystemItem(std::string_view path, int64_t capacity, int64_t freeSize)
    : FolderSystemItem(path, nullptr, 0, false, 0, false, false),
      nVolSize_(capacity),
      nVolFreeSize_(freeSize) {}

VolumeSystemItem* VolumeSystemItem::initWithPath(ItemArena& arena, std::string_view path, int64_t capacity,
                                                 int64_t freeSize) {
  return arena.make<VolumeSystemItem>(path, capacity, freeSize);
}

int64_t VolumeSystemItem::getOccSize() const { return std::max(nVolSize_ - nVolFreeSize_, gettotalsize()); }

double VolumeSystemItem::getFullRatio() const {
  // With capacity 100, free 30, available 20 and a scanned total of 60, 70 is occupied and the
  // ratio is 70 / 90, not 70 / 100.
  const int64_t whole = getOccSize() + getVolAvailableSize();
  return whole > 0 ? static_cast<double>(getOccSize()) / static_cast<double>(whole) : 0.0;
}

int64_t VolumeSystemItem::getTheSize() const {
  if (bUseFreeSector_) return getOccSize() + getVolAvailableSize();
  const int64_t total = gettotalsize();
  // Before anything is scanned the total is 0, so the occupied space stands in for it.
  return total < 1 ? nVolSize_ - nVolFreeSize_ : total;
}

void VolumeSystemItem::addChild(FileSystemItem* item) {
  FolderSystemItem::addChild(item);
  // The cast is unchecked: an item that reports itself purgeable must be a SpecialSystemItem.
  if (item->isPurgeable()) purgeableSpaceItem_ = static_cast<SpecialSystemItem*>(item);
}

void VolumeSystemItem::removeChildAndRecalc(FileSystemItem* item) {
  FolderSystemItem::removeChildAndRecalc(item);
  if (item == purgeableSpaceItem_) purgeableSpaceItem_ = nullptr;
  initSizesByLevels();
}

int64_t VolumeSystemItem::calctotalsize() {
  initSizesByLevels();
  return recomputeTotals(nullptr, 0);
}

int64_t VolumeSystemItem::calctotalsizeex() {
  initSizesByLevels();
  return recomputeTotals(maxSizesByLevels_, 0);
}

void VolumeSystemItem::initSizesByLevels() { std::fill(std::begin(maxSizesByLevels_), std::end(maxSizesByLevels_), 0); }

void VolumeSystemItem::raiseMaxSizeAtLevel(int level, int64_t size) {
  if (level >= 0 && level < kLevelCount) maxSizesByLevels_[level] = std::max(maxSizesByLevels_[level], size);
}
