#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class FileSystemItem;
class ItemTree;

// Bump storage for the nodes and names of one tree, used by one thread at a
// time. Plain file nodes need no destructor and are simply dropped with the
// chunks; every other node kind is destroyed when the arena goes away.
class ItemArena {
 public:
  explicit ItemArena(ItemTree* tree) : tree_(tree) {}
  ~ItemArena();
  ItemArena(const ItemArena&) = delete;
  ItemArena& operator=(const ItemArena&) = delete;

  ItemTree* tree() const { return tree_; }

  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(std::is_base_of_v<FileSystemItem, T>);
    void* place = allocate(sizeof(T), alignof(T));
    T* node = new (place) T(std::forward<Args>(args)...);
    if constexpr (!T::kTriviallyDroppable) destructibles_.push_back(node);
    return node;
  }

  // A copy of `bytes` that lives as long as the arena (not NUL-terminated).
  std::string_view copyName(std::string_view bytes);

  size_t bytesReserved() const { return chunks_.size() * kChunkSize + oversized_; }

 private:
  static constexpr size_t kChunkSize = 1 << 20;
  void* allocate(size_t size, size_t align);

  ItemTree* tree_;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  size_t oversized_ = 0;
  std::vector<FileSystemItem*> destructibles_;
};
