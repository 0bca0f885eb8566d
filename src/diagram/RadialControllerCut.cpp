#include <QSet>
#include <unordered_set>
#include <vector>

#include "diagram/CutAwayItems.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RDAnimation.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/RecoveryResultObject.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TreeEdits.h"

// The tree's changes after file operations, and the one-second animation
// that shows them: removed items shrink to nothing, created ones grow to
// their size, and the totals of their ancestors follow frame by frame.

namespace {

// The path of the tree the diagram shows: its top folder's, or the root's
// own when it has no top folder.
QByteArray topPathOf(const DiagramRoot& root, const FileSystemItem** top) {
  *top = nullptr;
  if (!root) return {};
  if (const FileSystemItem* topParent = root->getTopParent()) {
    *top = topParent;
    return topParent->getFullPath();
  }
  return root->getFullPath();
}

}  // namespace

bool RadialController::updateAllAfterRemovingFiles(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return false;
  const FileSystemItem* top = nullptr;
  const QByteArray topPath = topPathOf(root_, &top);
  const bool topRemoved = root_ && paths.contains(topPath);
  if (!topRemoved) climbOutOfRemovedFolders(paths, top);

  removingItems_.clear();
  auto tree = treeController();
  const bool changed = tree && tree->updateAllAfterRemovingFiles(paths, removingItems_);
  if (!changed) return false;
  if (topRemoved) {
    // The root stays, but what was cut from under it can no longer be
    // pointed at or selected.
    forgetSectorsCutAway();
  } else {
    selectedSectors_.clear();
    pointedSector_->cleanSector();
    ReinitRootParams();
  }
  setNeedsDisplayRadialViewandSelection();
  return true;
}

void RadialController::climbOutOfRemovedFolders(const QList<QByteArray>& removedPaths, const FileSystemItem* top) {
  FolderSystemItem* node = root_.folder();
  if (!node) return;
  const QSet<QByteArray> removed(removedPaths.begin(), removedPaths.end());
  FolderSystemItem* survivor = nullptr;
  // Upwards, so that the parent of the highest removed folder wins.
  for (; node && node != top; node = node->getParent()) {
    if (removed.contains(node->getFullPath())) survivor = node->getParent();
  }
  if (survivor) setRoot(ScannedFolderRoot::make(survivor));
}

void RadialController::forgetSectorsCutAway() {
  const CutAwayItems cut(removingItems_);
  if (const FileSystemItem* pointed = pointedSector_->m_pItem().item(); pointed && cut.liesInCutAway(pointed)) {
    pointedSector_->cleanSector();
  }
  selectedSectors_.removeIf([&cut](const FileSystemItem* item) { return cut.liesInCutAway(item); });
}

bool RadialController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                   const QByteArray& destinationFolder) {
  if (items.empty()) return false;
  // The list is not emptied: the copies into several folders of one
  // operation grow together.
  auto tree = treeController();
  return tree && tree->updateAllAfterCreatingFiles(items, destinationFolder, addingItems_);
}

void RadialController::startCutAnimation() {
  // A running drill jumps to its end first, so that the two never overlap.
  releaseRDAnimation();
  // A cut item inside another cut folder shrinks with it; shrinking it as
  // well would take its bytes out of the ancestors twice.
  const CutAwayItems cut(removingItems_);
  std::erase_if(removingItems_, [&cut](const ItemRef& item) { return cut.liesInsideAnother(item.get()); });
  std::unordered_set<const FileSystemItem*> listed;
  std::erase_if(removingItems_, [&listed](const ItemRef& item) { return !listed.insert(item.get()).second; });
  if (removingItems_.empty() && addingItems_.empty() && !recoveryResultObject_) {
    setNeedsDisplayRadialViewandSelection();
    return;
  }
  startRDAnimation(&RadialController::updateCutAnimationValue, &RadialController::stopCutAnimation);
  animation_->setAnimationBlockingMode(RDAnimation::BlockingMode::blocking);
  animation_->setFrameTiming(cutAnimationClock_, cutAnimationSleep_);
  // Returns once the animation has ended.
  animation_->startAnimation();
}

void RadialController::updateCutAnimationValue(float value) {
  for (const ItemRef& item : removingItems_) {
    const int64_t before = item->gettotalsize();
    item->setdrawkoef(1.0 - value);
    if (FolderSystemItem* parent = item->getParent()) parent->decreaseTotalSize(before - item->gettotalsize());
  }
  for (const ItemRef& item : addingItems_) {
    const int64_t before = item->gettotalsize();
    item->setdrawkoef(value);
    if (FolderSystemItem* parent = item->getParent()) parent->increaseTotalSize(item->gettotalsize() - before);
  }
  if (recoveryResultObject_) recoveryResultObject_->updateSizeWith(value);
  if (root_ && root_->getTheSize() != totalSize_) totalSize_ = root_->getTheSize();
  setNeedsDisplayRadialViewandSelection();
  if (view_) view_->displayIfNeeded();
}

namespace {

// Every folder above the items, each once.
std::vector<FolderSystemItem*> foldersAbove(const std::vector<ItemRef>& removing, const std::vector<ItemRef>& adding) {
  std::vector<FolderSystemItem*> folders;
  std::unordered_set<const FolderSystemItem*> seen;
  for (const auto* list : {&removing, &adding}) {
    for (const ItemRef& item : *list) {
      for (FolderSystemItem* folder = item->getParent(); folder && seen.insert(folder).second;
           folder = folder->getParent()) {
        folders.push_back(folder);
      }
    }
  }
  return folders;
}

}  // namespace

void RadialController::stopCutAnimation() {
  // The pointer may have pointed at a shrinking item while the frames ran:
  // it is about to leave the tree, so nothing may keep pointing at it.
  forgetSectorsCutAway();
  const std::vector<FolderSystemItem*> changedFolders = foldersAbove(removingItems_, addingItems_);
  for (const ItemRef& item : removingItems_) {
    if (FolderSystemItem* parent = item->getParent()) parent->removeChild(item.get());
  }
  removingItems_.clear();
  for (const ItemRef& item : addingItems_) TreeEdits::replaceToSuperItem(item.get());
  addingItems_.clear();
  // The folders around the changed items changed size: each goes back to
  // its place among its siblings.
  for (FolderSystemItem* folder : changedFolders) folder->resortOwnChildren();
  applyRootForLists();
  if (auto tree = treeController()) tree->treesDidSettleAfterCutAnimation();
  setNeedsDisplayRadialViewandSelection();
  releaseRDAnimation();
  if (const std::optional<QPointF> pointer = pointerLocationInView()) OperateMouseMoveByPoint(*pointer, nullptr);
  if (std::shared_ptr<RecoveryResultObject> recovery = std::move(recoveryResultObject_)) {
    if (recovery->completion()) recovery->completion()();
  }
}

void RadialController::purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result) {
  recoveryResultObject_ = std::move(result);
  startCutAnimation();
}
