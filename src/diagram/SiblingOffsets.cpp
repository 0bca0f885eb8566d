#include "diagram/SiblingOffsets.h"

#include <bit>

#include "scan/FolderSystemItem.h"

namespace {

// Items lie in arenas at aligned addresses: the low bits vary little.
size_t slotOf(const FileSystemItem* child, size_t mask) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(child) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
}

int64_t totalOf(const FileSystemItem* child) { return child ? child->gettotalsize() : 0; }

}  // namespace

int64_t SiblingOffsets::before(const FileSystemItem* item) {
  const FolderSystemItem* parent = item ? item->getParent() : nullptr;
  if (!parent) return 0;
  Offsets& offsets = byFolder_[parent];
  if (!offsets.table.empty()) return offsets.find(item);
  const ChildList& children = parent->childrenArray();
  // The walk may pass each child a few times over (a run going backwards
  // steps back one or two each time); beyond that the table is cheaper.
  const uint64_t budget = uint64_t{children.size()} * 4 + 64;
  int64_t sum = offsets.walked;
  for (uint32_t index = offsets.next; index < children.size() && offsets.steps < budget; ++index, ++offsets.steps) {
    if (children[index] == item) return offsets.stopAfter(index, sum, children);
    sum += totalOf(children[index]);
  }
  sum = offsets.walked;
  for (uint32_t index = offsets.next; index > 0 && offsets.steps < budget; ++offsets.steps) {
    --index;
    sum -= totalOf(children[index]);
    if (children[index] == item) return offsets.stopAfter(index, sum, children);
  }
  fillTable(*parent, offsets);
  return offsets.find(item);
}

int64_t SiblingOffsets::Offsets::stopAfter(uint32_t index, int64_t before, const ChildList& children) {
  next = index + 1;
  walked = before + totalOf(children[index]);
  return before;
}

int64_t SiblingOffsets::Offsets::find(const FileSystemItem* child) const {
  const size_t mask = table.size() - 1;
  for (size_t i = slotOf(child, mask);; i = (i + 1) & mask) {
    if (table[i].child == child) return table[i].before;
    if (!table[i].child) return 0;
  }
}

void SiblingOffsets::fillTable(const FolderSystemItem& folder, Offsets& offsets) {
  const ChildList& children = folder.childrenArray();
  offsets.table.assign(std::bit_ceil(size_t{children.size()} * 2 + 1), Slot());
  const size_t mask = offsets.table.size() - 1;
  int64_t sum = 0;
  for (const FileSystemItem* child : children) {
    if (child) {
      size_t i = slotOf(child, mask);
      while (offsets.table[i].child && offsets.table[i].child != child) i = (i + 1) & mask;
      // A child listed twice keeps its first place.
      if (!offsets.table[i].child) offsets.table[i] = {child, sum};
    }
    sum += totalOf(child);
  }
}
