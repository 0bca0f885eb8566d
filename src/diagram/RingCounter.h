#pragma once

#include <cstdint>

class AnimController;
class DiagramRoot;
class FolderSystemItem;
class RingGeometry;

// How many rings the diagram shows: as many as the tree is deep, down to
// the deepest ring on which something is large enough to be drawn.
class RingCounter {
 public:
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

 private:
  void countFromMaxSizes(const int64_t* maxSizes, AnimController* limiter);
  void countFromTree(const FolderSystemItem* folder);

  RingGeometry& geometry_;
  int64_t totalSize_;
};
