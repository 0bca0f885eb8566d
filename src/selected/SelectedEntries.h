#pragma once

#include <QByteArray>
#include <QHash>
#include <cstdint>
#include <vector>

#include "scan/ItemRef.h"

// The Selected list's entries in the order they were added, each an item
// (which keeps its tree alive) with its full path taken once. Hashed indexes
// by item, by path and by the folder paths above the entries answer the add
// rules' questions in O(depth) instead of a pass over the list. Entry paths
// are unique. Main thread only.
class SelectedEntries {
 public:
  struct Entry {
    ItemRef item;
    QByteArray path;
  };

  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& at(size_t position) const { return entries_[position]; }

  // The position of `item` itself, else of the entry whose path is `path`;
  // -1 when neither is listed.
  int64_t indexOf(const FileSystemItem* item, const QByteArray& path) const;
  int64_t indexOfItem(const FileSystemItem* item) const;
  int64_t indexOfPath(const QByteArray& path) const;
  // The first entry, in list order, that is a folder containing `path`; -1
  // for none.
  int64_t indexOfContainer(const QByteArray& path) const;
  // The positions of the entries inside `path`, ascending.
  std::vector<size_t> indexesInside(const QByteArray& path) const;

  // Makes room for `more` entries at once rather than growing the indexes
  // step by step during a batch.
  void reserve(size_t more);
  void append(ItemRef item, QByteArray path);
  // Removes the entries at `ascending` positions (no repeats); the others
  // keep their order.
  void removeAt(const std::vector<size_t>& ascending);
  void clear();

 private:
  void countBelow(const QByteArray& path, int delta);
  void reindexFrom(size_t position);

  std::vector<Entry> entries_;
  QHash<const FileSystemItem*, size_t> byItem_;
  QHash<QByteArray, size_t> byPath_;
  // For each folder path above an entry, how many entries lie below it.
  QHash<QByteArray, int64_t> below_;
};
