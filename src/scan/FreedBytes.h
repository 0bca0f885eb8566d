#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class FileSystemItem;

// What removing nodes of scanned trees frees on disk. A file with several
// links is freed only with its last link: where a node holds the blocks of
// such a file (see HardLinkedFiles) while a link of it stays outside the
// nodes, in the tree or anywhere else on its file system, removing them
// leaves those blocks in place. Made on the main thread before the nodes
// leave their tree; read from any thread afterwards.
class FreedBytes {
 public:
  // `items`: the nodes; one may lie below another.
  explicit FreedBytes(std::span<FileSystemItem* const> items);

  // The sum of the items' totals, less what stays with a link outside them.
  static int64_t ofItems(std::span<FileSystemItem* const> items);

  // The blocks held inside the items that `removed` answers true for that
  // stay on disk once those are removed, a link of their file staying
  // outside them.
  int64_t keptBytes(const std::function<bool(const FileSystemItem* item)>& removed) const;
  // The blocks held inside `item`, one of the items, that stay on disk once
  // all the items are removed.
  int64_t keptBytesIn(const FileSystemItem* item) const;

 private:
  // A multiply linked file whose blocks one of the items holds.
  struct HeldFile {
    int64_t bytes = 0;
    const FileSystemItem* holder = nullptr;  // the item its holding link lies in
    std::vector<const FileSystemItem*> links;  // the item each of its links in the tree lies in
    bool linkElsewhere = false;  // a link outside the items
  };

  std::vector<HeldFile> files_;
};
