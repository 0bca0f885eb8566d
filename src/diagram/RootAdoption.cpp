/*
 * Swaps the diagram's root and brings what depends on it into line. The new root has to be stored
 * in diagram_ first, because ReinitRootParams and applyRootForLists read it from there to renew
 * the total size, the lists and the selection. A null root is accepted: the size and scanning
 * steps are skipped, while the lists and sectors are still reset. The pane, store and views are
 * checked at each use and passed over when absent.
 */
#include "diagram/RootAdoption.h"

#include "diagram/DiagramAnimLayer.h"
#include "diagram/DiagramCollection.h"
#include "diagram/DiagramRightPane.h"
#include "diagram/DiagramStateStore.h"
#include "diagram/FreeSectorAnimation.h"
#include "diagram/ListSelectionPush.h"
#include "diagram/PurgeableCleanerLink.h"
#include "diagram/RadialController.h"
#include "diagram/ScanGrowth.h"
#include "diagram/SectorItem.h"

void RootAdoption::setRoot(std::shared_ptr<VolumeFolderProtocol> root, bool setAnyway, bool withRedraw) {
  // Runs before the early return below, so observer and listener are set even for an unchanged
  // root. It also has to read the pointer before the move empties it.
  diagram_.purgeableCleaner_->startObservingPurgeableSpaceOf(root.get());
  if (auto pane = diagram_.rightPane()) pane->setListener(diagram_.weak_from_this());
  DiagramRoot next(std::move(root));
  if (next.sameAs(diagram_.root_) && !setAnyway) return;
  if (diagram_.isDrillAnimating() && setAnyway) diagram_.releaseRDAnimation();
  diagram_.root_ = std::move(next);
  const DiagramRoot& adopted = diagram_.root_;
  if (auto store = diagram_.stateSaverManager_.lock()) store->saveRoot(adopted.protocol());
  if (auto pane = diagram_.rightPane()) pane->updatePathWithRoot(adopted.protocol());
  ReinitRootParams();
  if (withRedraw) diagram_.setNeedsDisplayRadialViewandSelection();
  if (auto list = diagram_.collection()) list->updateState();
}

void RootAdoption::ReinitRootParams() {
  if (const DiagramRoot& root = diagram_.root_) {
    diagram_.totalSize_ = root->getTheSize();
    auto animView = diagram_.animView_.lock();
    if (diagram_.isSelectedScanningRoot()) {
      diagram_.totalSize_ = root->getOccSize();
      if (animView) animView->showScanningAnimation(true);
      diagram_.showPanelsForScanning(true);
      if (animView) animView->RecalcAnimationParameters();
    } else {
      if (animView) animView->showScanningAnimation(false);
      diagram_.showPanelsForScanning(false);
    }
    if (RadialView* view = diagram_.view()) view->setNeedsDisplaySelection();
    diagram_.freeSector_->followRoot(root);
    diagram_.initCountOfSublevels(0);
  }
  applyRootForLists();
  // The old pointed sector is cleaned before the pointer is applied again; the other way round,
  // the sector just found under the pointer would be wiped.
  diagram_.pointedSector_->cleanSector();
  diagram_.selectedSectors_.clear();
  if (const std::optional<QPointF> pointer = diagram_.pointerLocationInView()) {
    diagram_.OperateMouseMoveByPoint(*pointer, nullptr);
  }
  diagram_.listPush_->replayHilite();
}

void RootAdoption::applyRootForLists() {
  auto pane = diagram_.rightPane();
  if (!pane) return;
  FolderSystemItem* node = diagram_.root_.folder();
  auto store = diagram_.stateSaverManager_.lock();
  // A null node is passed on too, so an emptied diagram also reaches the pane.
  pane->setRoot(node, store ? store->getStateObjectForRoot(node) : nullptr);
}

void RootAdoption::volumeWasRemoved(const QByteArray& path) {
  const DiagramRoot& root = diagram_.root_;
  if (root && root->getFullPath() == path) diagram_.setRoot(nullptr);
}
