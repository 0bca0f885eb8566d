#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class ChildList;
class FileSystemItem;
class FolderSystemItem;

// The bytes that come before each child of a folder among its siblings (the
// running sum of the children's totals in child order). Placing many
// sectors of one folder then costs one pass over the folder instead of one
// per sector: each item is met by walking on (or back) from the last one,
// which suits the runs the lists hand over, gaps and reversals included;
// when the walking has passed every child a few times over, a table of the
// whole folder answers from then on.
//
// It reads the tree as it is when asked: keep one only while the tree
// cannot change (one selection pass on the main thread), so a folder that
// grows or is re-sorted during a scan is read afresh by the next pass.
class SiblingOffsets {
 public:
  // Totals of the siblings before `item` in its parent's child order; 0 for
  // an item without a parent or not among its parent's children.
  int64_t before(const FileSystemItem* item);

 private:
  // An open-addressed table: one allocation per folder, not one per child.
  struct Slot {
    const FileSystemItem* child = nullptr;
    int64_t before = 0;
  };
  struct Offsets {
    uint32_t next = 0;  // the child the walk reaches next
    int64_t walked = 0;  // the totals of the children before it
    uint64_t steps = 0;  // children passed by the walk so far
    std::vector<Slot> table;  // a power of two, at least twice the children; empty while walking
    int64_t find(const FileSystemItem* child) const;
    // The walk stops after the child at `index`, whose siblings before it
    // total `before`; answers `before`.
    int64_t stopAfter(uint32_t index, int64_t before, const ChildList& children);
  };
  static void fillTable(const FolderSystemItem& folder, Offsets& offsets);

  std::unordered_map<const FolderSystemItem*, Offsets> byFolder_;
};
