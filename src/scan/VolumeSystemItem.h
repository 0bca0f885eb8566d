#pragma once

#include "scan/FolderSystemItem.h"

class SpecialSystemItem;

// The root of a scan of a whole mounted volume: it knows the volume's
// capacity and free space, and the largest total met at each depth level.
class VolumeSystemItem : public FolderSystemItem {
 public:
  VolumeSystemItem(std::string_view path, int64_t capacity, int64_t freeSize);
  static VolumeSystemItem* initWithPath(ItemArena& arena, std::string_view path, int64_t capacity,
                                        int64_t freeSize);

  int64_t getVolSize() const { return nVolSize_; }
  void setVolSize(int64_t size) { nVolSize_ = size; }
  int64_t getVolFreeSize() const { return nVolFreeSize_; }
  void setVolFreeSize(int64_t size) { nVolFreeSize_ = size; }
  // The space an ordinary user may still fill: the free size less the
  // blocks kept for root. The free size when it was not measured.
  int64_t getVolAvailableSize() const { return nVolAvailableSize_ >= 0 ? nVolAvailableSize_ : nVolFreeSize_; }
  void setVolAvailableSize(int64_t size) { nVolAvailableSize_ = size; }
  bool getUseFreeSector() const override { return bUseFreeSector_; }
  void setUseFreeSector(bool on) override { bUseFreeSector_ = on; }

  bool isVol() const override { return true; }
  int64_t getWholeItemSize() const override { return nVolSize_; }
  // Capacity minus free space, or the scanned total when that is larger.
  int64_t getOccSize() const override;
  // The occupied share of the occupied and the available space.
  double getFullRatio() const override;
  // With the free-space sector shown, the occupied and the available space.
  int64_t getTheSize() const override;

  void addChild(FileSystemItem* item) override;
  void removeChildAndRecalc(FileSystemItem* item) override;
  int64_t calctotalsize() override;
  int64_t calctotalsizeex() override;

  void initSizesByLevels() override;
  bool isMaxSizesValid() const override { return maxSizesByLevels_[0] > 0; }
  const int64_t* getMaxSizesByLevels() const override { return maxSizesByLevels_; }
  // Raises the maximum of one level (the scan keeps them while it attaches).
  void raiseMaxSizeAtLevel(int level, int64_t size);

  SpecialSystemItem* purgeableSpaceItem() const { return purgeableSpaceItem_; }
  void setPurgeableSpaceItem(SpecialSystemItem* item) { purgeableSpaceItem_ = item; }

 private:
  int64_t nVolSize_;
  int64_t nVolFreeSize_;
  int64_t nVolAvailableSize_ = -1;
  bool bUseFreeSector_ = false;
  int64_t maxSizesByLevels_[kLevelCount] = {};
  SpecialSystemItem* purgeableSpaceItem_ = nullptr;
};
