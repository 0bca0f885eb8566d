#include "diagram/CutAnimationRunner.h"

#include <QSet>
#include <unordered_set>

#include "diagram/CutAwayItems.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RDAnimation.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/RecoveryResultObject.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TreeEdits.h"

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

bool CutAnimationRunner::updateAllAfterRemovingFiles(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return false;
  const DiagramRoot& root = diagram_.root_;
  const FileSystemItem* top = nullptr;
  const QByteArray topPath = topPathOf(root, &top);
  const bool topRemoved = root && paths.contains(topPath);
  if (!topRemoved) climbOutOfRemovedFolders(paths, top);

  removingItems_.clear();
  auto tree = diagram_.treeController();
  const bool changed = tree && tree->updateAllAfterRemovingFiles(paths, removingItems_);
  if (!changed) return false;
  if (topRemoved) {
    // The root stays, but what was cut from under it can no longer be
    // pointed at or selected.
    forgetSectorsCutAway();
  } else {
    diagram_.selectedSectors_.clear();
    diagram_.pointedSector_->cleanSector();
    diagram_.ReinitRootParams();
  }
  diagram_.setNeedsDisplayRadialViewandSelection();
  return true;
}

void CutAnimationRunner::climbOutOfRemovedFolders(const QList<QByteArray>& removedPaths, const FileSystemItem* top) {
  FolderSystemItem* node = diagram_.root_.folder();
  if (!node) return;
  const QSet<QByteArray> removed(removedPaths.begin(), removedPaths.end());
  FolderSystemItem* survivor = nullptr;
  // Upwards, so that the parent of the highest removed folder wins.
  for (; node && node != top; node = node->getParent()) {
    if (removed.contains(node->getFullPath())) survivor = node->getParent();
  }
  if (survivor) diagram_.setRoot(ScannedFolderRoot::make(survivor));
}

void CutAnimationRunner::forgetSectorsCutAway() {
  const CutAwayItems cut(removingItems_);
  SectorItem& pointed = *diagram_.pointedSector_;
  if (const FileSystemItem* item = pointed.m_pItem().item(); item && cut.liesInCutAway(item)) pointed.cleanSector();
  diagram_.selectedSectors_.removeIf([&cut](const FileSystemItem* item) { return cut.liesInCutAway(item); });
}

bool CutAnimationRunner::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                     const QByteArray& destinationFolder) {
  if (items.empty()) return false;
  // The list is not emptied: the copies into several folders of one
  // operation grow together.
  auto tree = diagram_.treeController();
  return tree && tree->updateAllAfterCreatingFiles(items, destinationFolder, addingItems_);
}

void CutAnimationRunner::dropItemsCutTwice() {
  // A cut item inside another cut folder shrinks with it; shrinking it as
  // well would take its bytes out of the ancestors twice.
  const CutAwayItems cut(removingItems_);
  std::erase_if(removingItems_, [&cut](const ItemRef& item) { return cut.liesInsideAnother(item.get()); });
  std::unordered_set<const FileSystemItem*> listed;
  std::erase_if(removingItems_, [&listed](const ItemRef& item) { return !listed.insert(item.get()).second; });
}

void CutAnimationRunner::startCutAnimation() {
  // A running drill jumps to its end first, so that the two never overlap.
  diagram_.releaseRDAnimation();
  dropItemsCutTwice();
  if (removingItems_.empty() && addingItems_.empty() && !recoveryResultObject_) {
    diagram_.setNeedsDisplayRadialViewandSelection();
    return;
  }
  diagram_.startRDAnimation(&RadialController::updateCutAnimationValue, &RadialController::stopCutAnimation);
  // Held here: the stop step drops the controller's own reference.
  const std::shared_ptr<RDAnimation> animation = diagram_.animation_;
  animation->setAnimationBlockingMode(RDAnimation::BlockingMode::blocking);
  animation->setFrameTiming(clock_, sleep_);
  // Returns once the animation has ended.
  animation->startAnimation();
}

void CutAnimationRunner::updateCutAnimationValue(float value) {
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
  const DiagramRoot& root = diagram_.root_;
  if (root && root->getTheSize() != diagram_.totalSize_) diagram_.totalSize_ = root->getTheSize();
  diagram_.setNeedsDisplayRadialViewandSelection();
  if (RadialView* view = diagram_.view()) view->displayIfNeeded();
}

void CutAnimationRunner::stopCutAnimation() {
  // The pointer may have pointed at a shrinking item while the frames ran:
  // it is about to leave the tree, so nothing may keep pointing at it.
  forgetSectorsCutAway();
  const std::vector<FolderSystemItem*> changedFolders = foldersAbove(removingItems_, addingItems_);
  for (const ItemRef& item : removingItems_) {
    if (FolderSystemItem* parent = item->getParent()) parent->removeChild(item.get());
  }
  removingItems_.clear();
  // A folder that held an unread one among what went may hold none now;
  // the list runs from the removed items upward.
  for (FolderSystemItem* folder : changedFolders) {
    if (folder->holdsUnreadFolder()) folder->recheckUnreadFolders();
  }
  for (const ItemRef& item : addingItems_) TreeEdits::replaceToSuperItem(item.get());
  addingItems_.clear();
  // The folders around the changed items changed size: each goes back to
  // its place among its siblings.
  for (FolderSystemItem* folder : changedFolders) folder->resortOwnChildren();
  diagram_.applyRootForLists();
  if (auto tree = diagram_.treeController()) tree->treesDidSettleAfterCutAnimation();
  diagram_.setNeedsDisplayRadialViewandSelection();
  diagram_.releaseRDAnimation();
  if (const std::optional<QPointF> pointer = diagram_.pointerLocationInView()) {
    diagram_.OperateMouseMoveByPoint(*pointer, nullptr);
  }
  if (std::shared_ptr<RecoveryResultObject> recovery = std::move(recoveryResultObject_)) {
    if (recovery->completion()) recovery->completion()();
  }
}

void CutAnimationRunner::showRecovery(std::shared_ptr<RecoveryResultObject> result) {
  recoveryResultObject_ = std::move(result);
  startCutAnimation();
}
