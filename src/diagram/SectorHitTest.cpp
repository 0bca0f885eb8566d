/*
 * Maps a point to the object drawn there, and an object back to its bounding box. The point's
 * distance picks the ring and its fraction of the turn picks the child, found by descending from
 * the root folder one ring at a time. Roots that were not scanned and volumes still being scanned
 * are tested before that walk, because part of their ring 1 stands for space that has no tree
 * item. All answers come from the frame given at construction.
 */
#include "diagram/SectorHitTest.h"

#include <algorithm>
#include <cmath>

#include "diagram/DiagramRoot.h"
#include "diagram/RingGeometry.h"
#include "scan/FolderSystemItem.h"

namespace {

constexpr double kBoundsLineWidth = 0.2;

}  // namespace

// The frame is copied, but its geometry and root are references, so both must outlive this object.
SectorHitTest::SectorHitTest(const Frame& frame) : frame_(frame) {}

double SectorHitTest::usedShareOfNotScannedVolume() const {
  const DiagramRoot& root = frame_.root;
  if (!root->isNotScannedVolume()) return 1.0;
  return std::clamp(root->getFullRatio(), 0.0, 1.0);
}

// With 300 units counted out of 1200 occupied the share is 0.25, and the unscanned part runs from
// there to the end of the turn.
double SectorHitTest::countedShareWhileScanning() const {
  const DiagramRoot& root = frame_.root;
  return SizeRatio::of(root->getChildrenCountedSize(), root->getOccSize());
}

SectorHitTest::Hit SectorHitTest::getItemByPoint(QPointF point) const {
  const DiagramRoot& root = frame_.root;
  if (!root) return {};
  if (root.isNotScanned()) return getItemByPointInNotScannedVolume(point);
  if (frame_.scanningRoot && root->isVol()) {
    Hit unscanned = checkScanningVolumeOccupiedSector(point);
    if (unscanned.object) return unscanned;
  }
  const int ring = frame_.geometry.ringOfDistance(frame_.geometry.distanceOfPoint(point));
  if (ring < 0) return {};
  const double k = frame_.geometry.fractionOfPoint(point);
  // Beside the rings of a scanned volume lies its free space, when shown.
  if (ring == 1 && !frame_.scanningRoot && usedShareOfScannedVolume() < 1.0 && k >= usedShareOfScannedVolume()) {
    // The start given here is the pointed fraction, not the sector's edge; getBoundsOfItem ignores
    // the start for space objects.
    return {DiagramObject::freeSpaceMarker(), 1, k};
  }
  Hit hit = getItemBySublevel(ring, k);
  hit.level = ring;
  return hit;
}

SectorHitTest::Hit SectorHitTest::getItemBySublevel(int level, double k) const {
  const DiagramRoot& root = frame_.root;
  if (level == 0) return {root.object(), 0, 0.0};
  Hit hit;
  hit.level = level;
  if (!root.folder()) return hit;
  double start = 0.0;
  if (FileSystemItem* found = getChildOfItem(root.folder(), level, k, 1, 0.0, &start)) {
    hit.object = DiagramObject::forItem(found);
    hit.start = start;
  }
  return hit;
}

// Each child covers a half-open range, so a shared edge belongs to the later child. With a total
// of 1000 and children of 500 and 300, k = 0.5 misses 0.0 to 0.5 and lands in 0.5 to 0.8. resStart
// must not be null and is written only on a hit.
FileSystemItem* SectorHitTest::getChildOfItem(const FolderSystemItem* folder, int level, double k, int currentLevel,
                                              double start, double* resStart) const {
  const int64_t total = frame_.totalSize;
  if (total <= 0 || folder->isPack()) return nullptr;
  const bool sorted = folder->isSorted();
  double from = start;
  for (FileSystemItem* child : folder->childrenArray()) {
    const int64_t size = child->gettotalsize();
    if (sorted && size == 0) continue;
    const double to = from + SizeRatio::of(size, total);
    if (k < from || k >= to) {
      from = to;
      continue;
    }
    const bool drawable = frame_.geometry.canDrawItem(child, currentLevel, total);
    if (!sorted && !drawable) return nullptr;  // the gap a too-small child leaves
    if (currentLevel == level) {
      // In a sorted folder this may be a small item inside the aggregate.
      *resStart = from;
      return child;
    }
    // The target lies further out, and only a drawn, unpacked folder has children on the next
    // ring.
    if (!child->isDir() || child->isPack() || !drawable) return nullptr;
    return getChildOfItem(static_cast<const FolderSystemItem*>(child), level, k, currentLevel + 1, from, resStart);
  }
  return nullptr;
}

double SectorHitTest::usedShareOfScannedVolume() const {
  const DiagramRoot& root = frame_.root;
  if (!root->isVol() || frame_.totalSize < 1) return 1.0;
  const double used = SizeRatio::of(root->getOccSize(), frame_.totalSize);
  return used < 1.0 ? used : 1.0;
}

SectorHitTest::Hit SectorHitTest::getItemByPointInNotScannedVolume(QPointF point) const {
  const RingGeometry& geometry = frame_.geometry;
  const double distance = geometry.distanceOfPoint(point);
  // Written as a negated comparison so that a distance that is not a number is rejected too.
  if (!(distance <= 1.0)) return {};
  if (distance <= geometry.tableValue(0)) return {frame_.root.object(), 0, 0.0};
  const double k = geometry.fractionOfPoint(point);
  // The comparison is strict, so a share of 1.0 leaves no free part even at the very end of the
  // turn.
  if (k > usedShareOfNotScannedVolume()) return {DiagramObject::freeSpaceMarker(), 1, k};
  return {DiagramObject::occupiedSpaceMarker(), 1, 0.0};
}

SectorHitTest::Hit SectorHitTest::checkScanningVolumeOccupiedSector(QPointF point) const {
  const RingGeometry& geometry = frame_.geometry;
  if (frame_.root->getOccSize() == 0) return {};
  const double distance = geometry.distanceOfPoint(point);
  if (!(distance <= 1.0) || distance <= geometry.tableValue(0) || distance > geometry.tableValue(1)) return {};
  const double counted = countedShareWhileScanning();
  if (counted < geometry.fractionOfPoint(point)) return {DiagramObject::unscannedSpaceMarker(), 1, counted};
  return {};
}

QRectF SectorHitTest::getBoundsOfItem(const DiagramObject& object, int level, double start) const {
  const RingGeometry& geometry = frame_.geometry;
  QPainterPath path;
  switch (object.kind()) {
    case DiagramObject::Kind::occupiedSpace:
      geometry.appendSectorPath(path, 1, 0.0, usedShareOfNotScannedVolume());
      break;
    case DiagramObject::Kind::unscannedSpace: {
      const double counted = countedShareWhileScanning();
      geometry.appendSectorPath(path, 1, counted, 1.0 - counted);
      break;
    }
    case DiagramObject::Kind::freeSpace: {
      // Free space can also belong to a scanned volume, for which usedShareOfNotScannedVolume
      // answers 1.0 and would leave an empty span.
      const double used = std::clamp(frame_.root->getFullRatio(), 0.0, 1.0);
      geometry.appendSectorPath(path, 1, used, 1.0 - used);
      break;
    }
    default:
      if (level > geometry.subLevels()) return {};
      if (level == 0) {
        const double r0 = geometry.radiusAt(0);
        const QPointF center = geometry.center();
        return QRectF(center.x() - r0, center.y() - r0, 2.0 * r0, 2.0 * r0);
      }
      if (!object.item()) return {};
      geometry.appendSectorPath(path, level, start, SizeRatio::of(object.item()->gettotalsize(), frame_.totalSize));
      break;
  }
  // Half of the line lies outside the path, so the box grows by 0.1 on each side.
  const double grow = kBoundsLineWidth / 2.0;
  return path.boundingRect().adjusted(-grow, -grow, grow, grow);
}
