#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

class FileSystemItem;

// What does not fit in the compact fields of the nodes of one arena: sizes
// beyond them (see FileSystemItem) and the upper halves of inode numbers
// wider than 32 bits. A file system that gives such numbers gives few
// distinct upper halves (one per allocation group, say), which a node names
// by a small index; a node whose upper half finds no index left keeps its
// whole number here. Any thread may ask: the nodes' own thread writes while
// the main thread reads sizes.
class WideNodeFields {
 public:
  // Upper halves are numbered from 1 to kUpperHalves; 0 names none.
  static constexpr uint32_t kUpperHalves = 14;

  // The index of `upper`, given one if there is room; 0 when there is none.
  uint32_t indexOfUpperHalf(uint32_t upper);
  uint32_t upperHalf(uint32_t index) const;

  void setSize(const FileSystemItem* node, int64_t size);
  int64_t size(const FileSystemItem* node) const;
  void forgetSize(const FileSystemItem* node);

  void setInode(const FileSystemItem* node, uint64_t inode);
  uint64_t inode(const FileSystemItem* node) const;

 private:
  template <class Value>
  using Fields = std::unordered_map<const FileSystemItem*, Value>;
  template <class Value>
  void put(Fields<Value>& fields, const FileSystemItem* node, Value value);
  template <class Value>
  Value lookUp(const Fields<Value>& fields, const FileSystemItem* node) const;

  mutable std::mutex mutex_;
  std::vector<uint32_t> upperHalves_;
  Fields<int64_t> sizes_;
  Fields<uint64_t> inodes_;
};
