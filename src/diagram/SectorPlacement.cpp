/*
 * Turns a tree item into a place on the ring diagram: the bytes before it give the angle, and the
 * number of parents up to the root folder gives the ring. placeItem joins the two and lowers the
 * ring until the geometry can draw it, and fillSectorItem copies that result into a record.
 * getRightPointerOfItemSector makes a similar climb but ends with a point. The geometry and root
 * are held by reference and must outlive this object, while the total is a copy taken at
 * construction.
 */
#include "diagram/SectorPlacement.h"

#include <array>

#include "diagram/DiagramRoot.h"
#include "diagram/RingGeometry.h"
#include "diagram/SectorItem.h"
#include "diagram/SiblingOffsets.h"
#include "scan/FolderSystemItem.h"

SectorPlacement::SectorPlacement(const RingGeometry& geometry, int64_t totalSize, const DiagramRoot& root,
                                 SiblingOffsets* offsets)
    : geometry_(geometry), totalSize_(totalSize), root_(root), offsets_(offsets) {}

int64_t SectorPlacement::getPrevSizesOfItem(const FileSystemItem* item, const FileSystemItem* rootNode) {
  int64_t before = 0;
  // Each level adds only the siblings ahead of the node, then the climb goes on from its parent.
  // With A of 100 and B of 50 below the root, and x of 10 and y of 40 inside B, y collects 10 from
  // x and then 100 from A, 110 in all.
  for (const FileSystemItem* node = item; node && !node->isVol() && node != rootNode;) {
    const FolderSystemItem* parent = node->getParent();
    if (!parent) break;
    for (const FileSystemItem* sibling : parent->childrenArray()) {
      if (sibling == node) break;
      before += sibling->gettotalsize();
    }
    node = parent;
  }
  return before;
}

int64_t SectorPlacement::getPrevSizesOfItem(const FileSystemItem* item, const FileSystemItem* rootNode,
                                            SiblingOffsets& offsets) {
  int64_t before = 0;
  for (const FileSystemItem* node = item; node && !node->isVol() && node != rootNode && node->getParent();
       node = node->getParent()) {
    before += offsets.before(node);
  }
  return before;
}

std::optional<int> SectorPlacement::ringBelow(const FileSystemItem* item, const FileSystemItem* rootNode) {
  if (!item || !rootNode) return std::nullopt;
  // The item's parent is tested first, so a child of the root gets 1 and a grandchild 2. The root
  // itself gets nothing, because only its own parents are searched.
  int ring = 1;
  for (const FolderSystemItem* parent = item->getParent(); parent; parent = parent->getParent(), ++ring) {
    if (parent == rootNode) return ring;
  }
  return std::nullopt;
}

double SectorPlacement::startOf(const FileSystemItem* item) const {
  const int64_t before =
      offsets_ ? getPrevSizesOfItem(item, root_.folder(), *offsets_) : getPrevSizesOfItem(item, root_.folder());
  return SizeRatio::of(before, totalSize_);
}

bool SectorPlacement::fillSectorItem(SectorItem& record, const DiagramObject& object) const {
  // Reset first, so the root object, which returns early, ends up with angle 0 and level 0.
  record.setM_dSkAngle(0.0);
  record.setM_nSubLevel(0);
  if (root_ && object == root_.object()) {
    record.setM_pItem(object);
    return true;
  }
  // Tested after the root, which can therefore still be described while the total is zero.
  if (totalSize_ == 0) {
    record.setM_pItem(DiagramObject());
    return false;
  }
  record.setM_pItem(object);
  const std::optional<Place> place = placeItem(object.item());
  if (!place) {
    record.cleanSector();
    return false;
  }
  record.setM_dSkAngle(place->angle);
  record.setM_nSubLevel(place->ring);
  return true;
}

std::optional<SectorPlacement::Place> SectorPlacement::placeItem(const FileSystemItem* item) const {
  if (!item || totalSize_ == 0) return std::nullopt;
  const std::optional<int> below = ringBelow(item, root_.folder());
  if (!below) return std::nullopt;
  // Taken from the item itself before the climb, so an item shown on an ancestor's ring keeps its
  // own start.
  const double angle = startOf(item);
  int ring = *below;
  const FileSystemItem* cursor = item;
  // Ring and cursor move together, so the cursor stays the ancestor that belongs to the ring. With
  // 5 sublevels, an item on ring 7 climbs two parents and lands on ring 5.
  while (ring > geometry_.subLevels() && ring > 1) {
    --ring;
    cursor = cursor->getParent();
  }
  // Climbs while the parent cannot be drawn one ring further in, stopping at ring 1. The parents
  // exist, since ringBelow has already followed them to the root.
  while (ring > 1 && !geometry_.canDrawItem(cursor->getParent(), ring - 1, totalSize_)) {
    --ring;
    cursor = cursor->getParent();
  }
  return Place{angle, ring};
}

std::optional<QPointF> SectorPlacement::getRightPointerOfItemSector(const FileSystemItem* item) const {
  if (!item) return std::nullopt;
  const QPointF center = geometry_.center();
  if (root_.isTreeNode(item)) return QPointF(center.x() + geometry_.fullRadius(), center.y());
  const std::optional<int> below = ringBelow(item, root_.folder());
  if (!below) return std::nullopt;
  int ring = *below;
  const FileSystemItem* cursor = item;
  while (ring > geometry_.subLevels() && ring > 0) {
    cursor = cursor->getParent();
    --ring;
  }
  // Unlike placeItem, this climb also tests the root folder at ring 0, so it can end there.
  while (ring >= 1 && !geometry_.canDrawItem(cursor->getParent(), ring - 1, totalSize_)) {
    cursor = cursor->getParent();
    --ring;
  }
  const double start = startOf(item);
  const double span = SizeRatio::of(item->gettotalsize(), totalSize_);
  if (ring == 0) return geometry_.pointAt(geometry_.radiusAt(0), (start + span) / 2.0);
  const double outer = geometry_.radiusAt(ring);
  const double inner = geometry_.radiusAt(ring - 1);
  // Halfway between the ring's two edges: with a full radius of 200 and table values of 0.5 and
  // 0.7, it is 120.
  const double middle = static_cast<double>(geometry_.fullRadius()) *
                        (geometry_.tableValue(ring) + geometry_.tableValue(ring - 1)) / 2.0;
  const std::array<QPointF, 4> candidates = {
      geometry_.pointAt(middle, start),
      geometry_.pointAt(middle, start + span),
      geometry_.pointAt(outer, start + span / 2.0),
      geometry_.pointAt(inner, start + span / 2.0),
  };
  QPointF best = candidates[0];
  for (const QPointF& candidate : candidates) {
    // The rightmost of the two side edges' midpoints and the two arcs' midpoints wins; on a tie
    // the earlier candidate stays.
    if (candidate.x() > best.x()) best = candidate;
  }
  return best;
}
