#pragma once

#include <memory>

#include "scan/FileSystemItem.h"
#include "scan/ItemTree.h"

// An item held outside its tree (by a view, a list, an operation): keeps the
// whole tree alive, so the item and its ancestor chain stay valid.
class ItemRef {
 public:
  ItemRef() = default;
  explicit ItemRef(FileSystemItem* item)
      : tree_(item && item->owningTree() ? item->owningTree()->shared_from_this() : nullptr), item_(item) {}
  ItemRef(std::shared_ptr<ItemTree> tree, FileSystemItem* item) : tree_(std::move(tree)), item_(item) {}

  FileSystemItem* get() const { return item_; }
  FileSystemItem* operator->() const { return item_; }
  FileSystemItem& operator*() const { return *item_; }
  explicit operator bool() const { return item_ != nullptr; }
  const std::shared_ptr<ItemTree>& tree() const { return tree_; }
  bool operator==(const ItemRef& other) const { return item_ == other.item_; }

 private:
  std::shared_ptr<ItemTree> tree_;
  FileSystemItem* item_ = nullptr;
};
