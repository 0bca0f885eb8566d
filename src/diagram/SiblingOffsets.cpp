#include "diagram/SiblingOffsets.h"

#include <bit>

#include "scan/FolderSystemItem.h"

namespace {

// Items lie in arenas at aligned addresses: the low bits vary little.
size_t slotOf(const FileSystemItem* child, size_t mask) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(child) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
}

}  // namespace

int64_t SiblingOffsets::before(const FileSystemItem* item) {
  const FolderSystemItem* parent = item ? item->getParent() : nullptr;
  if (!parent) return 0;
  return offsetsOf(parent).find(item);
}

int64_t SiblingOffsets::Offsets::find(const FileSystemItem* child) const {
  if (table.empty()) return 0;
  const size_t mask = table.size() - 1;
  for (size_t i = slotOf(child, mask);; i = (i + 1) & mask) {
    if (table[i].child == child) return table[i].before;
    if (!table[i].child) return 0;
  }
}

const SiblingOffsets::Offsets& SiblingOffsets::offsetsOf(const FolderSystemItem* folder) {
  const auto [entry, made] = byFolder_.try_emplace(folder);
  if (made) {
    std::vector<Slot>& table = entry->second.table;
    const auto& children = folder->childrenArray();
    table.resize(std::bit_ceil(children.size() * 2 + 1));
    const size_t mask = table.size() - 1;
    int64_t sum = 0;
    for (const FileSystemItem* child : children) {
      if (child) {
        size_t i = slotOf(child, mask);
        while (table[i].child && table[i].child != child) i = (i + 1) & mask;
        // A child listed twice keeps its first place, as a lookup by key did.
        if (!table[i].child) table[i] = {child, sum};
      }
      sum += child ? child->gettotalsize() : 0;
    }
  }
  return entry->second;
}
