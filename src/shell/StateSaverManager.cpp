#include "shell/StateSaverManager.h"

#include "scan/FileSystemItem.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/TopLevelItem.h"

QByteArray StateSaverManager::keyOf(FileSystemItem& item) { return item.getTopParent()->getFullPath(); }

std::shared_ptr<VolumeState> StateSaverManager::stateFor(FileSystemItem& item) {
  const QByteArray key = keyOf(item);
  std::shared_ptr<VolumeState>& state = volumesRootCache_[key];
  if (!state) state = std::make_shared<VolumeState>(key);
  return state;
}

void StateSaverManager::saveRoot(FileSystemItem* item) {
  if (!item) return;
  stateFor(*item)->setRootPath(item->getFullPath());
}

void StateSaverManager::resetForRoot(FileSystemItem* item) {
  if (!item) return;
  const QByteArray key = keyOf(*item);
  const std::shared_ptr<VolumeState> state = volumesRootCache_.value(key);
  if (!state) return;
  state->setRootPath(key);
  // The browser opens the longest path again wherever the new tree holds
  // it; the selection was of items of the old tree.
  state->setSelectedFiles({});
}

std::shared_ptr<VolumeStateObject> StateSaverManager::getStateObjectForRoot(FileSystemItem* item) {
  if (!item) return nullptr;
  return stateFor(*item);
}

StateSaverManager::RestoredRoot StateSaverManager::restoreRootForTopLevelItem(
    const std::shared_ptr<TopLevelItem>& item) {
  if (!item) return {};
  const ItemRef root = item->scannedRoot();
  if (!root || !root->isDir()) return {item, ItemRef()};
  const std::shared_ptr<VolumeState> state = volumesRootCache_.value(root->getFullPath());
  if (!state) return {nullptr, root};
  // Only a folder that is still in the tree; a removed one is not made again.
  auto* rootFolder = static_cast<FolderSystemItem*>(root.get());
  FileSystemItem* shown = FolderPathSearch::getItemByFilePath(rootFolder, state->rootPath());
  if (!shown || !shown->isDir() || shown->isCutItem()) return {nullptr, root};
  return {nullptr, ItemRef(root.tree(), shown)};
}
