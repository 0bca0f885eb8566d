#include "diagram/RingCounter.h"

#include <algorithm>
#include <array>

#include "diagram/AnimController.h"
#include "diagram/DiagramRoot.h"
#include "diagram/RingGeometry.h"
#include "scan/FolderSystemItem.h"

namespace {

constexpr int kMostDrawnRings = 7;

}  // namespace

RingCounter::RingCounter(RingGeometry& geometry, int64_t totalSize) : geometry_(geometry), totalSize_(totalSize) {}

void RingCounter::initCountOfSublevels(const DiagramRoot& root, AnimController* limiter) {
  if (!root) return;
  geometry_.setSubLevels(0);
  if (geometry_.fullRadius() == 0.0f) return;
  if (root->isNotScannedFolder()) {
    geometry_.setSubLevels(1);
    return;
  }
  if (totalSize_ < 1) return;
  // The tree changes only on the main thread, where this runs too, so the
  // maxima and the depth are read without a lock.
  if (root->isMaxSizesValid() && root->getMaxSizesByLevels()) {
    std::array<int64_t, RingGeometry::kTableSize> maxSizes{};
    std::copy_n(root->getMaxSizesByLevels(), maxSizes.size(), maxSizes.begin());
    countFromMaxSizes(maxSizes.data(), limiter);
    return;
  }
  if (root.isNotScanned() || !root.folder()) {
    geometry_.setSubLevels(1);
    return;
  }
  countFromTree(root.folder());
}

void RingCounter::countFromMaxSizes(const int64_t* maxSizes, AnimController* limiter) {
  int rings = 0;
  for (int depth = kMostRings; depth >= 1; --depth) {
    if (maxSizes[depth] > 0) {
      rings = depth;
      break;
    }
  }
  for (;;) {
    geometry_.setSubLevels(rings);
    if (getMaxVisibleSublevelByMaxSizes(maxSizes) >= rings) break;
    --rings;
  }
  if (limiter) geometry_.setSubLevels(limiter->checkNewLevels(rings));
}

void RingCounter::countFromTree(const FolderSystemItem* folder) {
  // Starting from the tree's depth (at most 13) and lowering gives the same
  // count as starting from 7: rows 8 to 13 of the ring table are empty, so
  // nothing is visible with more than 7 rings, and no ring deeper than the
  // tree holds anything. Measuring the depth would walk every node of the
  // tree on every scan tick; the visible walk touches only drawn items.
  int rings = kMostDrawnRings;
  geometry_.setSubLevels(rings);
  while (getMaxVisibleSublevelOfItem(folder, 1) < rings) {
    --rings;
    geometry_.setSubLevels(rings);
  }
}

int RingCounter::getMaxVisibleSublevelByMaxSizes(const int64_t* maxSizes) const {
  const int rings = geometry_.subLevels();
  if (rings < 1) return rings;
  for (int level = rings; level >= 1; --level) {
    if (geometry_.isShareVisible(level, SizeRatio::of(maxSizes[level], totalSize_))) return level;
  }
  return 0;
}

int RingCounter::getMaxVisibleSublevelOfItem(const FolderSystemItem* folder, int level) const {
  return deepestDrawnLevel(folder, level, geometry_.subLevels(), [this](const FileSystemItem* item, int itemLevel) {
    return geometry_.canDrawItem(item, itemLevel, totalSize_);
  });
}
