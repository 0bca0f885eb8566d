#pragma once

#include <algorithm>
#include <cstdint>

#include "scan/FolderSystemItem.h"

class AnimController;
class DiagramRoot;
class RingGeometry;

// How many rings the diagram shows: as many as the tree is deep, down to
// the deepest ring on which something is large enough to be drawn.
class RingCounter {
 public:
  // The most rings the diagram ever shows.
  static constexpr int kMostRings = 13;

  RingCounter(RingGeometry& geometry, int64_t totalSize);

  // Sets the ring count of the geometry for `root`. The level maxima of a
  // volume root are used when valid (and the limiter holds back growth
  // during a scan); otherwise the tree is walked.
  void initCountOfSublevels(const DiagramRoot& root, AnimController* limiter);

  // The deepest ring, up to the current count, whose largest item (from the
  // 14 level maxima) would be drawn; 0 when none.
  int getMaxVisibleSublevelByMaxSizes(const int64_t* maxSizes) const;
  // The deepest ring, up to the current count, on which something below
  // `folder` is drawn, walking as the drawing walks.
  int getMaxVisibleSublevelOfItem(const FolderSystemItem* folder, int level) const;

  // The deepest ring, up to `rings`, on which something below `folder`
  // (whose children sit on `level`) is drawn, walking as the drawing walks:
  // `canDraw(item, level)` decides a sector; a sorted folder's undrawn rest
  // still shows as its aggregate.
  template <typename CanDraw>
  static int deepestDrawnLevel(const FolderSystemItem* folder, int level, int rings, const CanDraw& canDraw);

 private:
  void countFromMaxSizes(const int64_t* maxSizes, AnimController* limiter);
  void countFromTree(const FolderSystemItem* folder);

  RingGeometry& geometry_;
  int64_t totalSize_;
};

template <typename CanDraw>
int RingCounter::deepestDrawnLevel(const FolderSystemItem* folder, int level, int rings, const CanDraw& canDraw) {
  int deepest = level - 1;
  if (folder->isPack()) return deepest;
  const bool sorted = folder->isSorted();
  for (const FileSystemItem* child : folder->childrenArray()) {
    if (canDraw(child, level)) {
      if (level == rings) return level;
      deepest = std::max(deepest, level);
      if (child->isDir() && !child->isPack()) {
        const int below =
            deepestDrawnLevel(static_cast<const FolderSystemItem*>(child), level + 1, rings, canDraw);
        if (below >= rings) return below;
        deepest = std::max(deepest, below);
      }
    } else if (sorted && child->gettotalsize() >= 1) {
      // Part of the aggregate sector of this ring. What follows in a sorted
      // folder is smaller still, or a pseudo-entry, which has no children.
      if (level == rings) return level;
      deepest = std::max(deepest, level);
      break;
    }
  }
  return deepest;
}
