#pragma once

#include <memory>

#include "scan/ItemRef.h"

class TopLevelItem;

// What a sector of the diagram stands for: a tree item, a sidebar entry (the
// root of a diagram that was not scanned), one of the three space markers
// (occupied, free and unscanned space, which are not tree items), or nothing.
// Holding a tree item keeps its tree alive.
class DiagramObject {
 public:
  enum class Kind {
    none,
    treeItem,
    sidebarEntry,
    occupiedSpace,
    freeSpace,
    unscannedSpace
  };

  DiagramObject() = default;
  // Nothing for a null item.
  static DiagramObject forItem(FileSystemItem* item);
  static DiagramObject forItem(const ItemRef& item);
  // Nothing for a null entry.
  static DiagramObject forEntry(std::shared_ptr<TopLevelItem> entry);
  static DiagramObject occupiedSpaceMarker() { return DiagramObject(Kind::occupiedSpace); }
  static DiagramObject freeSpaceMarker() { return DiagramObject(Kind::freeSpace); }
  static DiagramObject unscannedSpaceMarker() { return DiagramObject(Kind::unscannedSpace); }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::none; }
  explicit operator bool() const { return !isNull(); }
  bool isMarker() const {
    return kind_ == Kind::occupiedSpace || kind_ == Kind::freeSpace || kind_ == Kind::unscannedSpace;
  }

  // The tree item, or null for anything else.
  FileSystemItem* item() const { return item_.get(); }
  const ItemRef& itemRef() const { return item_; }
  // The sidebar entry, or null for anything else.
  TopLevelItem* entry() const { return entry_.get(); }
  const std::shared_ptr<TopLevelItem>& entryPointer() const { return entry_; }

  // Identity: the same item, the same entry or the same marker.
  bool operator==(const DiagramObject& other) const {
    return kind_ == other.kind_ && item_.get() == other.item_.get() && entry_ == other.entry_;
  }

 private:
  explicit DiagramObject(Kind kind) : kind_(kind) {}

  Kind kind_ = Kind::none;
  ItemRef item_;
  std::shared_ptr<TopLevelItem> entry_;
};
