#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "scan/WideNodeFields.h"

class FileSystemItem;
class ItemTree;

// Bump storage for the nodes and names of one tree, used by one thread at a
// time. A node's name is written once, right before the node, so that node
// and name share their cache lines and the node needs no pointer to it.
// Every chunk starts at a multiple of kChunkAlign with the tree and arena it
// belongs to, so any node finds them from its own address (treeOf, arenaOf)
// and keeps no pointer to them. Nodes that own nothing (files, and folders
// whose children stay in the arena) are simply dropped with the chunks; the
// others are destroyed when the arena goes away.
class ItemArena {
 public:
  // Room kept right before a node for its small fields (name length, flag
  // bytes), after its name (and, for a long name, its two length bytes).
  static constexpr size_t kHeaderBytes = 3;
  static constexpr size_t kLongestName = 0xffff;
  static constexpr size_t kFirstChunkSize = 256 << 10;
  // The main thread's arena holds a root and a few late nodes: it starts small.
  static constexpr size_t kSmallFirstChunkSize = 16 << 10;

  explicit ItemArena(ItemTree* tree, size_t firstChunkSize = kFirstChunkSize)
      : tree_(tree), nextChunkSize_(firstChunkSize) {}
  ~ItemArena();
  ItemArena(const ItemArena&) = delete;
  ItemArena& operator=(const ItemArena&) = delete;

  ItemTree* tree() const { return tree_; }
  // The tree of a node made by any arena.
  static ItemTree* treeOf(const FileSystemItem* node) {
    return chunkOf(node)->tree;
  }
  // The arena that made a node.
  static ItemArena* arenaOf(const FileSystemItem* node) { return chunkOf(node)->arena; }
  // What does not fit in the compact fields of this arena's nodes.
  WideNodeFields& wideFields() { return wideFields_; }

  // A node named `name` (at most kLongestName bytes): T is constructed with
  // the placed copy of the name, which ends the node's room before it
  // (FileSystemItem::roomBeforeNode), followed by `args`.
  template <class T, class... Args>
  T* make(std::string_view name, Args&&... args) {
    static_assert(std::is_base_of_v<FileSystemItem, T>);
    char* place = allocateNamed(name, sizeof(T), alignof(T));
    const char* placedName = place - roomBefore(name.size()) - name.size();
    T* node = new (place) T(std::string_view(placedName, name.size()), std::forward<Args>(args)...);
    if constexpr (!T::kTriviallyDroppable) destructibles_.push_back(node);
    return node;
  }
  // `node` came to own memory of its own: it is destroyed with this arena.
  void destroyWithArena(FileSystemItem* node) { destructibles_.push_back(node); }
  // Runs the destructors of the nodes that need one, once.
  void destroyNodes();

  // A copy of `bytes` that lives as long as the arena (not NUL-terminated).
  std::string_view copyName(std::string_view bytes);
  // Room for `count` pointers that lives as long as the arena.
  FileSystemItem** allocatePointers(size_t count);

  size_t bytesReserved() const { return reserved_; }
  // Gives the untouched rest of the current chunk back to the system; for
  // an arena that makes no more nodes (a walker's, once its walk is over).
  void releaseUnusedTail();

 private:
  // Chunks are mapped, not taken from the heap, and faulted in as a whole
  // when they are made: one call instead of a page fault per 4 KiB as the
  // nodes are written; the largest ones in huge pages where the system
  // offers them. The first chunks are small, so that a small tree holds
  // little it does not use; what a finished walker's last chunk does not use
  // is given back (releaseUnusedTail).
  struct Chunk {
    char* start;
    size_t size;
  };
  struct ChunkHeader {
    ItemTree* tree;
    ItemArena* arena;
  };
  static constexpr size_t kLargestChunkSize = 4 << 20;
  static constexpr size_t kChunkAlign = kLargestChunkSize;

  static const ChunkHeader* chunkOf(const FileSystemItem* node) {
    const auto chunk = reinterpret_cast<std::uintptr_t>(node) & ~(std::uintptr_t{kChunkAlign} - 1);
    return reinterpret_cast<const ChunkHeader*>(chunk);
  }
  static size_t roomBefore(size_t nameLength);
  void* allocate(size_t size, size_t align);
  char* allocateNamed(std::string_view name, size_t size, size_t align);
  char* newChunk(size_t size);

  ItemTree* tree_;
  std::vector<Chunk> chunks_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  size_t reserved_ = 0;
  size_t nextChunkSize_;
  std::vector<FileSystemItem*> destructibles_;
  WideNodeFields wideFields_;
};
