#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

class FileSystemItem;
class ItemTree;

// The full paths of a list of items, taken from the tree on the main thread
// in one pass and read on any thread afterwards. A large selection mostly
// shares a few folders, so each distinct folder's path is made once; the
// items' names are not copied but read where their tree keeps them (a
// tree's names stay in place while it lives, a rename stores new bytes), so
// the trees are held; a path is put together only when it is read.
class PreviewItemPaths {
 public:
  PreviewItemPaths() = default;
  explicit PreviewItemPaths(const std::vector<FileSystemItem*>& items);

  size_t size() const { return entries_.size(); }
  // Writes the full path of the item at `index` into `path`, reusing its
  // storage; the same bytes as the item's fullPath() when it was taken.
  void pathAt(size_t index, QByteArray& path) const;
  QByteArray pathAt(size_t index) const;

 private:
  struct Entry {
    const char* name;
    uint32_t nameLength;
    uint32_t folder;
  };

  // Folder paths end with the separator; an item without a parent (or
  // outside a held tree) has its whole path here and an empty name.
  std::vector<QByteArray> folders_;
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<ItemTree>> trees_;
};
