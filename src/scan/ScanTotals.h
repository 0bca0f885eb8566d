#pragma once

#include <cstdint>
#include <vector>

class FolderSystemItem;
class VolumeSystemItem;

// Keeps the totals of a growing tree (and a volume root's largest size per
// level) up to date as nodes are attached, so that no attach has to walk the
// whole tree. Sizes only grow during a scan; edits afterwards recompute.
// Main thread only.
class ScanTotals {
 public:
  explicit ScanTotals(FolderSystemItem* root);

  // Files holding `bytes` together, the largest `largest` (-1: none),
  // joined `parent` at once.
  void addFiles(FolderSystemItem* parent, int64_t bytes, int64_t largest);
  // Bytes a folder holds outside its child nodes (its own blocks, what was
  // found inside a package), counted in its total and its ancestors'.
  void addOwnSize(FolderSystemItem* folder, int64_t bytes);

 private:
  void propagate(FolderSystemItem* from, int64_t delta, int64_t largestLeaf);

  VolumeSystemItem* volume_;
  std::vector<FolderSystemItem*> chain_;
};
