/*
 * Turns press, move and release on the diagram into a file drag, a rotation or a click. LMouseDown
 * records the point and clears wasDragging_; a move that drags or rotates sets it, and LMouseClick
 * then swallows the release. What a click does depends on the object under the point, and its
 * return value tells the view whether to re-point.
 */
#include "diagram/SectorClicks.h"

#include <cmath>

#include "diagram/DiagramDragSource.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "scan/SpecialSystemItem.h"
#include "scan/VolumeSystemItem.h"

bool SectorClicks::LMouseDown(QPointF point) {
  prevMouse_ = point;
  wasDragging_ = false;
  return true;
}

bool SectorClicks::LMouseDragged(QPointF point) {
  if (diagram_.isRDAnimating()) return false;
  if (!wasDragging_) {
    // Offered on each move until the press has dragged; once the diagram rotates, the same press
    // no longer starts a file drag.
    if (auto source = dragSource_.lock(); source && source->dragFromDiagramByPoint(point)) {
      wasDragging_ = true;
      return true;
    }
  }
  return rotate(point);
}

bool SectorClicks::rotate(QPointF point) {
  // Returns before wasDragging_ is set, so a press that has not moved still counts as a click.
  if (point == prevMouse_) return true;
  // Angles of the two points around the centre, with y pointing up.
  const QPointF center = diagram_.geometry().center();
  const auto angleOf = [center](QPointF p) { return std::atan2(center.y() - p.y(), p.x() - center.x()); };
  // Adds the angle between the last two points, so a move from right of the centre to straight
  // above it turns by a quarter. The start angle is static and thus shared by all RingGeometry
  // objects.
  RingGeometry::setStartAngle(RingGeometry::startAngle() + angleOf(point) - angleOf(prevMouse_));
  prevMouse_ = point;
  wasDragging_ = true;
  diagram_.setNeedsDisplayRadialViewandSelection();
  if (RadialView* view = diagram_.view()) view->displayIfNeeded();
  return true;
}

bool SectorClicks::refusesFreeSectorSwitch(const FileSystemItem* root) {
  if (!root->isVol()) return false;
  const auto* volume = static_cast<const VolumeSystemItem*>(root);
  const int64_t capacity = volume->getVolSize();
  // Integer division: 999 of 1000 gives 0 and 1000 of 1000 gives 1, so this catches a total that
  // reaches the capacity. An unknown capacity of 0 counts as not filled.
  const int64_t filled = capacity > 0 ? volume->gettotalsize() / capacity : 0;
  return volume->getFullRatio() >= 0.99 || filled >= 1;
}

bool SectorClicks::openWithModifiers(const DiagramObject& object, Qt::KeyboardModifiers modifiers) {
  // With several modifiers held, Control wins over Shift and Shift over Alt.
  if (modifiers & Qt::ControlModifier) {
    diagram_.openFileItemsInFinder(std::vector<DiagramObject>{object});
  } else if (modifiers & Qt::ShiftModifier) {
    diagram_.openQuickLookInFinder({object});
  } else if (modifiers & Qt::AltModifier) {
    diagram_.openItemInfoInFinder(std::vector<DiagramObject>{object});
  } else {
    return false;
  }
  return true;
}

bool SectorClicks::LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers) {
  const bool scanning = diagram_.isProcessingVolume();
  if (diagram_.isSelectedScanningRoot()) return false;
  if (wasDragging_) {
    wasDragging_ = false;
    return false;
  }
  if (diagram_.isRDAnimating()) return false;
  const SectorHitTest::Hit hit = diagram_.getItemByPoint(point);
  const DiagramObject& object = hit.object;
  if (!object || object.kind() == DiagramObject::Kind::freeSpace) return false;
  FileSystemItem* item = object.item();
  const auto* special = dynamic_cast<const SpecialSystemItem*>(item);
  // Markers and special items ignore the modifiers and go on as plain clicks.
  if (!object.isMarker() && !special && openWithModifiers(object, modifiers)) return false;
  const bool unscannedEntry = special && special->type() == SpecialSystemItemType::unscanned;
  // Objects without an item and the unscanned special item pass this block and reach the scan
  // start below.
  if (item && !unscannedEntry) {
    const DiagramRoot& root = diagram_.diagramRoot();
    if (root && root->isMe(item)) {
      // A root without a parent has nowhere to drill out to, so the click goes to the free-space
      // sector instead, unless the volume is practically full.
      if (!item->getParent()) {
        if (!refusesFreeSectorSwitch(item)) diagram_.setDrawFreeSector();
        return false;
      }
      diagram_.startDrillOutAnimation(item->getParent());
      return true;
    }
    // Files and packages do not drill in; a plain click on them changes nothing.
    if (item->isDir() && !item->isPack()) {
      diagram_.startDrillInAnimation(static_cast<FolderSystemItem*>(item), hit.level, hit.start);
    }
    return false;
  }
  if (object.kind() == DiagramObject::Kind::unscannedSpace) return false;
  // A sidebar entry, occupied space or the unscanned rest: scan it.
  if (scanning) return false;
  diagram_.hidePanel();
  if (auto controller = diagram_.treeController()) {
    controller->stopAction();
    controller->startAction();
  }
  return false;
}
