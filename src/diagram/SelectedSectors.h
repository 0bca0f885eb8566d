#pragma once

#include <functional>
#include <memory>
#include <vector>

class FileSystemItem;
class ItemTree;
class SectorItem;

// The sectors selected on the diagram, one per selected tree item: the item,
// its start (a fraction of a full turn) and its ring. A list may select a
// whole folder of many thousand items at once, so a sector is kept in a few
// bytes: the items' trees are held once for all their sectors instead of by
// each sector. Storage is kept when cleared, for the next selection.
class SelectedSectors {
 public:
  struct Sector {
    FileSystemItem* item = nullptr;
    double angle = 0.0;
    int ring = 0;
  };

  bool empty() const { return sectors_.empty(); }
  size_t size() const { return sectors_.size(); }
  void reserve(size_t count) { sectors_.reserve(count); }
  void clear();
  // Drops the sectors whose item `drop` answers true for.
  void removeIf(const std::function<bool(const FileSystemItem*)>& drop);

  // Keeps a sector of `item` (null is ignored) and holds the item's tree.
  void add(FileSystemItem* item, double angle, int ring);
  // The same from a filled record; a record without a tree item is ignored.
  void add(const SectorItem& record);

  const Sector& front() const { return sectors_.front(); }
  const Sector& operator[](size_t index) const { return sectors_[index]; }
  std::vector<Sector>::const_iterator begin() const { return sectors_.begin(); }
  std::vector<Sector>::const_iterator end() const { return sectors_.end(); }
  // Starts and rings change when the diagram's layout does.
  std::vector<Sector>::iterator begin() { return sectors_.begin(); }
  std::vector<Sector>::iterator end() { return sectors_.end(); }

 private:
  void hold(const FileSystemItem& item);

  std::vector<Sector> sectors_;
  std::vector<std::shared_ptr<ItemTree>> trees_;
  const ItemTree* lastTree_ = nullptr;
};
