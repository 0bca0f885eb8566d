#pragma once

#include <QPointF>
#include <cstdint>
#include <optional>

class DiagramObject;
class DiagramRoot;
class FileSystemItem;
class RingGeometry;
class SectorItem;
class SiblingOffsets;

// Where an item's sector lies in the current diagram: its start, its ring,
// and the point the hover panel's arrow aims at.
class SectorPlacement {
 public:
  // With `offsets`, sibling sums come from it (for placing many sectors at
  // once); without, each placement walks the siblings.
  SectorPlacement(const RingGeometry& geometry, int64_t totalSize, const DiagramRoot& root,
                  SiblingOffsets* offsets = nullptr);

  // Bytes before the item's sector: the totals of the siblings before it in
  // child order, and of its ancestors' siblings, up to `rootNode` (or a
  // volume root). Undrawable siblings count: the drawing passes them too.
  static int64_t getPrevSizesOfItem(const FileSystemItem* item, const FileSystemItem* rootNode);
  static int64_t getPrevSizesOfItem(const FileSystemItem* item, const FileSystemItem* rootNode,
                                    SiblingOffsets& offsets);
  // The ring of an item below `rootNode`: 1 for its children, and so on;
  // nothing when the item does not lie below it.
  static std::optional<int> ringBelow(const FileSystemItem* item, const FileSystemItem* rootNode);

  // The item's start fraction in the current diagram.
  double startOf(const FileSystemItem* item) const;
  // Makes `record` describe the sector of `object`: the object's own start,
  // on the deepest ring where its area is drawn. False, with an emptied
  // record, when the object lies outside the root or nothing is shown.
  bool fillSectorItem(SectorItem& record, const DiagramObject& object) const;
  // The start and ring fillSectorItem gives a tree item other than the
  // root object; nothing where it gives false.
  struct Place {
    double angle;
    int ring;
  };
  std::optional<Place> placeItem(const FileSystemItem* item) const;
  // The anchor for the hover panel at the outer side of the item's sector.
  std::optional<QPointF> getRightPointerOfItemSector(const FileSystemItem* item) const;

 private:
  const RingGeometry& geometry_;
  int64_t totalSize_;
  const DiagramRoot& root_;
  SiblingOffsets* offsets_;
};
