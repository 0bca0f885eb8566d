/*
 * Turns what the file lists beside the diagram report into marks on its sectors. A pushed
 * selection passes the on-screen check, then each item that gets a place is added to the
 * controller's selected sectors. A hovered row is stored first and then drawn, so it can be
 * pointed at again after a live resize or by a timed retry.
 */
#include "diagram/ListSelectionPush.h"

#include "diagram/DiagramRightPane.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPlacement.h"
#include "diagram/SiblingOffsets.h"
#include "foundation/RateDialog.h"
#include "scan/FolderSystemItem.h"

void ListSelectionPush::selectItems(const std::vector<FileSystemItem*>& items,
                                    const DiagramFolderBrowser* fromController) {
  // Null is refused first, since a null caller would equal a controller pointer that is itself
  // null.
  if (fromController && fromController == diagram_.outlineListController().get() && isSegmentOnScreen(0)) {
    selectListItems(items);
  }
}

void ListSelectionPush::selectItems(const std::vector<FileSystemItem*>& items,
                                    const BiggestFilesController* fromController) {
  if (fromController && fromController == diagram_.biggestFilesController().get() && isSegmentOnScreen(1)) {
    selectListItems(items);
  }
}

bool ListSelectionPush::isSegmentOnScreen(int segment) const {
  const auto pane = diagram_.rightPane();
  return pane && pane->selectedSegment() == segment;
}

void ListSelectionPush::selectListItems(const std::vector<FileSystemItem*>& items) {
  // Clearing comes before adding, so an empty list leaves nothing selected.
  diagram_.cleanSelectedItems();
  const DiagramRoot& root = diagram_.root_;
  SelectedSectors& selected = diagram_.selectedSectors_;
  // One pass over each folder met, however many of its items are selected.
  SiblingOffsets offsets;
  const SectorPlacement placement(diagram_.geometry_, diagram_.totalSize_, root, &offsets);
  selected.reserve(items.size());
  // The items of a large selection are mostly not in the cache, and the
  // loop stalls on each one: the items a few steps ahead are fetched early.
  constexpr size_t kPrefetchAhead = 16;
  for (size_t i = 0; i < items.size(); ++i) {
    // The bound keeps the index inside the list: with 20 items, only steps 0 to 3 prefetch,
    // reaching items 16 to 19.
    if (i + kPrefetchAhead < items.size()) __builtin_prefetch(items[i + kPrefetchAhead]);
    FileSystemItem* item = items[i];
    if (!item || !item->getParent() || root.isTreeNode(item)) continue;
    if (const std::optional<SectorPlacement::Place> place = placement.placeItem(item)) {
      selected.add(item, place->angle, place->ring);
    }
  }
  if (RadialView* view = diagram_.view()) view->setNeedsDisplaySelection();
}

void ListSelectionPush::setHiliteOnRadial(FileSystemItem* item) {
  highlightedFileSystemItem_ = ItemRef(item);
  // The item is already stored here, so the end of the resize can still show it.
  if (isLiveResizing_) return;
  const DiagramObject object = DiagramObject::forItem(item);
  const bool filled = diagram_.fillSectorItem(*diagram_.pointedSector_, object);
  if (RadialView* view = diagram_.view()) view->setNeedsDisplaySelection();
  if (object && filled && RateDialog::showHintForSelectedItem()) {
    if (const std::optional<QPointF> anchor = diagram_.getRightPointerOfItemSector(item)) {
      diagram_.ShowToolTipforItem(object, diagram_.toScreen(*anchor), 0.0f);
    } else {
      diagram_.hidePanel();
    }
    return;
  }
  diagram_.hidePanel();
  retryHiliteLater();
}

void ListSelectionPush::replayHilite() {
  if (highlightedFileSystemItem_) setHiliteOnRadial(highlightedFileSystemItem_.get());
}

void ListSelectionPush::retryHiliteLater() {
  // An item outside the shown root gets a sector once the diagram shows
  // it (a drill or a root change), so the hover keeps trying.
  diagram_.scheduleOnMainQueue(RadialController::kHiliteRetrySeconds, [weak = diagram_.weak_from_this()] {
    // The diagram may be gone when the timer fires. The retry also ends once no row is hovered or
    // the pointed sector has an item; otherwise setHiliteOnRadial may schedule the next one.
    const auto diagram = weak.lock();
    if (!diagram || !diagram->highlightedFileSystemItem() || diagram->m_pCurPointedSector()->m_pItem()) return;
    diagram->setHiliteOnRadial(diagram->highlightedFileSystemItem().get());
  });
}

void ListSelectionPush::hideSelectionDuringLiveResize() {
  isLiveResizing_ = true;
  diagram_.hidePanel();
  if (RadialView* view = diagram_.view()) view->setNeedsDisplaySelection();
}

void ListSelectionPush::showSelectionAfterLiveResize() {
  isLiveResizing_ = false;
  // The flag must be cleared before this call, or it would return early. Unlike replayHilite, it
  // also passes on a null item, so a hover that ended during the resize is cleared.
  setHiliteOnRadial(highlightedFileSystemItem_.get());
  if (RadialView* view = diagram_.view()) view->setNeedsDisplaySelection();
}
