#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class FileSystemItem;
class FolderSystemItem;

// The bytes that come before each child of a folder among its siblings (the
// running sum of the children's totals in child order), worked out once per
// folder on first use. Placing many sectors of one folder then costs one
// pass over the folder instead of one per sector.
//
// It reads the tree as it is when asked: keep one only while the tree
// cannot change (one selection pass on the main thread), so a folder that
// grows or is re-sorted during a scan is read afresh by the next pass.
class SiblingOffsets {
 public:
  // Totals of the siblings before `item` in its parent's child order; 0 for
  // an item without a parent.
  int64_t before(const FileSystemItem* item);

 private:
  // One open-addressed table per folder: a folder of 200,000 children
  // costs one allocation, not one per child.
  struct Slot {
    const FileSystemItem* child = nullptr;
    int64_t before = 0;
  };
  struct Offsets {
    std::vector<Slot> table;  // a power of two, at least twice the children
    int64_t find(const FileSystemItem* child) const;
  };
  const Offsets& offsetsOf(const FolderSystemItem* folder);

  std::unordered_map<const FolderSystemItem*, Offsets> byFolder_;
};
