/*
 * Holds a tree's arenas, the main thread's first, and caches folder attributes on first request;
 * the mutex covers the arena list, not what an arena does.
 */
#include "scan/ItemTree.h"

#include "scan/FolderSystemItem.h"

ItemTree::ItemTree() { arenas_.push_back(std::make_unique<ItemArena>(this, ItemArena::kSmallFirstChunkSize)); }

ItemTree::~ItemTree() {
  // A node of one arena may be listed for destruction by another: all run
  // before any chunk goes.
  for (const auto& arena : arenas_) arena->destroyNodes();
}

std::shared_ptr<ItemTree> ItemTree::create() { return std::shared_ptr<ItemTree>(new ItemTree()); }

ItemArena& ItemTree::newArena() {
  std::lock_guard lock(arenasMutex_);
  arenas_.push_back(std::make_unique<ItemArena>(this));
  // Growing the list moves only the unique_ptrs, so this reference stays valid.
  return *arenas_.back();
}

const FileSystemItemAttributes& ItemTree::attributesOf(const FolderSystemItem* folder) {
  auto found = attributes_.find(folder);
  if (found == attributes_.end()) {
    // Read once per folder: later calls return this entry, even if the disk has changed since.
    found = attributes_.emplace(folder, FileSystemItemAttributes::fromPath(folder->fullPath())).first;
  }
  return found->second;
}

void ItemTree::releaseUnusedThreadRoom() {
  std::lock_guard lock(arenasMutex_);
  // Starts at 1: arena 0, the main thread's, may still make nodes.
  for (size_t index = 1; index < arenas_.size(); ++index) arenas_[index]->releaseUnusedTail();
}

size_t ItemTree::bytesReserved() const {
  std::lock_guard lock(arenasMutex_);
  size_t total = 0;
  for (const auto& arena : arenas_) total += arena->bytesReserved();
  return total;
}
