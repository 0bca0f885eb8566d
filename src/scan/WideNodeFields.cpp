/*
 * Keeps, under one mutex, the node values that do not fit in the nodes themselves. Both maps are
 * written through put and, apart from lookUp's reads, changed only by an erase; each of these
 * takes the lock itself, so none may be called with it held. A node without an entry reads as 0,
 * just like one whose stored value is 0.
 */
#include "scan/WideNodeFields.h"

#include <algorithm>

uint32_t WideNodeFields::indexOfUpperHalf(uint32_t upper) {
  std::lock_guard lock(mutex_);
  const auto found = std::find(upperHalves_.begin(), upperHalves_.end(), upper);
  if (found != upperHalves_.end()) return static_cast<uint32_t>(found - upperHalves_.begin()) + 1;
  // Indexes are handed out from 1: the first value gets 1, the fourteenth 14, and a fifteenth
  // distinct one gets 0.
  if (upperHalves_.size() == kUpperHalves) return 0;
  upperHalves_.push_back(upper);
  return static_cast<uint32_t>(upperHalves_.size());
}

uint32_t WideNodeFields::upperHalf(uint32_t index) const {
  std::lock_guard lock(mutex_);
  // Index 0 and indexes not yet given out read as 0.
  return index >= 1 && index <= upperHalves_.size() ? upperHalves_[index - 1] : 0;
}

template <class Value>
void WideNodeFields::put(Fields<Value>& fields, const FileSystemItem* node, Value value) {
  std::lock_guard lock(mutex_);
  fields[node] = value;
}

template <class Value>
Value WideNodeFields::lookUp(const Fields<Value>& fields, const FileSystemItem* node) const {
  std::lock_guard lock(mutex_);
  const auto found = fields.find(node);
  return found == fields.end() ? Value{} : found->second;
}

void WideNodeFields::setSize(const FileSystemItem* node, int64_t size) { put(sizes_, node, size); }

int64_t WideNodeFields::size(const FileSystemItem* node) const { return lookUp(sizes_, node); }

void WideNodeFields::forgetSize(const FileSystemItem* node) {
  std::lock_guard lock(mutex_);
  sizes_.erase(node);
}

void WideNodeFields::setInode(const FileSystemItem* node, uint64_t inode) { put(inodes_, node, inode); }

uint64_t WideNodeFields::inode(const FileSystemItem* node) const { return lookUp(inodes_, node); }
