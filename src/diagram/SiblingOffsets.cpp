#include "diagram/SiblingOffsets.h"

#include "scan/FolderSystemItem.h"

int64_t SiblingOffsets::before(const FileSystemItem* item) {
  const FolderSystemItem* parent = item ? item->getParent() : nullptr;
  if (!parent) return 0;
  const Offsets& offsets = offsetsOf(parent);
  const auto found = offsets.find(item);
  return found == offsets.end() ? 0 : found->second;
}

const SiblingOffsets::Offsets& SiblingOffsets::offsetsOf(const FolderSystemItem* folder) {
  const auto [entry, made] = byFolder_.try_emplace(folder);
  if (made) {
    Offsets& offsets = entry->second;
    offsets.reserve(folder->childrenArray().size());
    int64_t sum = 0;
    for (const FileSystemItem* child : folder->childrenArray()) {
      offsets.emplace(child, sum);
      sum += child->gettotalsize();
    }
  }
  return entry->second;
}
