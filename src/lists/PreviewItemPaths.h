#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

class FileSystemItem;

// The full paths of a list of items, taken from the tree on the main thread
// in one pass and read on any thread afterwards. A large selection mostly
// shares a few folders, so each distinct folder's path is made once and the
// items' names are copied into one buffer; a path is put together only when
// it is read.
class PreviewItemPaths {
 public:
  PreviewItemPaths() = default;
  explicit PreviewItemPaths(const std::vector<FileSystemItem*>& items);

  size_t size() const { return entries_.size(); }
  // Writes the full path of the item at `index` into `path`, reusing its
  // storage; the same bytes as the item's fullPath().
  void pathAt(size_t index, QByteArray& path) const;
  QByteArray pathAt(size_t index) const;

 private:
  struct Entry {
    uint32_t folder;
    uint32_t nameLength;
    qsizetype nameOffset;
  };

  // Folder paths end with the separator; an item without a parent has its
  // whole path here and an empty name.
  std::vector<QByteArray> folders_;
  QByteArray names_;
  std::vector<Entry> entries_;
};
