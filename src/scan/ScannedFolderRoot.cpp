/*
 * Presents a scanned tree node through the interface the diagram uses for its roots. Nearly every
 * call goes straight to the node, so answers follow the tree as it changes and nothing is cached
 * here. The exceptions are the available size, which only a volume has, and the identity test.
 */
#include "scan/ScannedFolderRoot.h"

#include "scan/FolderSystemItem.h"
#include "scan/VolumeSystemItem.h"

// Takes the null check that the constructor leaves out, so a folder that may be null has to come
// through here.
std::shared_ptr<ScannedFolderRoot> ScannedFolderRoot::make(FolderSystemItem* folder) {
  return folder ? std::make_shared<ScannedFolderRoot>(folder) : nullptr;
}

// Both members name the same node: ref_ keeps its tree alive, folder_ is the plain pointer the
// methods use without a null check.
ScannedFolderRoot::ScannedFolderRoot(FolderSystemItem* folder) : ref_(folder), folder_(folder) {}

// The node's own parent: a folder shown as the diagram's root can still have one in the tree.
FolderSystemItem* ScannedFolderRoot::getParent() const { return folder_->getParent(); }
FileSystemItem* ScannedFolderRoot::getTopParent() const { return folder_->getTopParent(); }
QByteArray ScannedFolderRoot::relativePath() const { return folder_->relativePath(); }
QByteArray ScannedFolderRoot::getFullPath() const { return folder_->getFullPath(); }

int64_t ScannedFolderRoot::gettotalsize() const { return folder_->gettotalsize(); }
int64_t ScannedFolderRoot::getOccSize() const { return folder_->getOccSize(); }
int64_t ScannedFolderRoot::getWholeItemSize() const { return folder_->getWholeItemSize(); }
int64_t ScannedFolderRoot::getChildrenCountedSize() const { return folder_->getChildrenCountedSize(); }
// The cast is valid only because isVol() is asked first; a plain folder answers 0.
int64_t ScannedFolderRoot::getAvailableSize() const {
  return folder_->isVol() ? static_cast<const VolumeSystemItem*>(folder_)->getVolAvailableSize() : 0;
}
double ScannedFolderRoot::getFullRatio() const { return folder_->getFullRatio(); }
int64_t ScannedFolderRoot::getTheSize() const { return folder_->getTheSize(); }
bool ScannedFolderRoot::getUseFreeSector() const { return folder_->getUseFreeSector(); }
// Writes through to the node, so another holder of the same folder sees the change too.
void ScannedFolderRoot::setUseFreeSector(bool on) { folder_->setUseFreeSector(on); }
int64_t ScannedFolderRoot::calculateTotalSize() const { return folder_->calculateTotalSize(); }
int64_t ScannedFolderRoot::specialItemsSize(int* count) const { return folder_->specialItemsSize(count); }

int ScannedFolderRoot::getChildDepth() const { return folder_->getChildDepth(); }
int ScannedFolderRoot::calcChildDepth() const { return folder_->calcChildDepth(); }
bool ScannedFolderRoot::isMaxSizesValid() const { return folder_->isMaxSizesValid(); }
const int64_t* ScannedFolderRoot::getMaxSizesByLevels() const { return folder_->getMaxSizesByLevels(); }
int ScannedFolderRoot::numberOfChildren() const { return folder_->numberOfChildren(); }
// The index is passed on unchecked; callers keep it below numberOfChildren().
FileSystemItem* ScannedFolderRoot::childAtIndex(int index) const { return folder_->childAtIndex(index); }

bool ScannedFolderRoot::isVol() const { return folder_->isVol(); }
// Compares addresses, so another node with the same path does not match.
bool ScannedFolderRoot::isMe(const FileSystemItem* item) const { return item == folder_; }

uint8_t ScannedFolderRoot::getTimeCode() const { return folder_->getTimeCode(); }
bool ScannedFolderRoot::isCollected() const { return folder_->isCollected(); }
bool ScannedFolderRoot::isSorted() const { return folder_->isSorted(); }
bool ScannedFolderRoot::isTopCollected() const { return folder_->isTopCollected(); }
bool ScannedFolderRoot::isHiddenFlag() const { return folder_->isHiddenFlag(); }
bool ScannedFolderRoot::isTopHiddenFlag() const { return folder_->isTopHiddenFlag(); }
bool ScannedFolderRoot::isTrashFlag() const { return folder_->isTrashFlag(); }
bool ScannedFolderRoot::isTopTrashFlag() const { return folder_->isTopTrashFlag(); }

QDateTime ScannedFolderRoot::getCreationDate() const { return folder_->getCreationDate(); }
QDateTime ScannedFolderRoot::getModificationDate() const { return folder_->getModificationDate(); }
QDateTime ScannedFolderRoot::getLastAcccessDate() const { return folder_->getLastAcccessDate(); }
