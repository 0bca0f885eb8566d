#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

#include "diagram/DiagramTreeController.h"
#include "scan/CollectedFlags.h"
#include "scan/FolderSystemItem.h"
#include "scan/TreeEdits.h"

// The main window as the diagram sees it, holding one scanned tree whose
// collected marks follow what the diagram hands on, and keeping the paths
// it was handed.
struct MarkingTreeController : DiagramTreeController {
  FileSystemItem* tree = nullptr;
  std::vector<QList<QByteArray>> added, removed;
  std::shared_ptr<DiagramCollection> getCollection() override { return nullptr; }
  std::optional<QByteArray> getProcessingVol() const override { return std::nullopt; }
  std::shared_ptr<DiagramRightPane> noScannedStateController() override { return nullptr; }
  int scanningStateObserverState() const override { return 0; }
  void doScanFolder(const QByteArray&) override {}
  void updateAddedItemsToCollection(const QList<QByteArray>& paths) override {
    if (keepPaths) added.push_back(paths);
    if (tree) CollectedFlags::updateAddedItemsToCollection(tree, paths);
  }
  void updateRemovedItemsInCollection(const QList<QByteArray>& paths) override {
    if (keepPaths) removed.push_back(paths);
    if (tree) CollectedFlags::updateRemovedItemsInCollection(tree, paths);
  }
  // With `editsTree`, the tree follows the file operations as the window's
  // trees do (a removed node cut, a created one added as a cut copy).
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) override {
    return editsTree && tree && TreeEdits::updateRemovingItemsByPaths(static_cast<FolderSystemItem*>(tree), paths, resItems);
  }
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                                   std::vector<ItemRef>& resItems) override {
    return editsTree && tree &&
           TreeEdits::addFileItems(static_cast<FolderSystemItem*>(tree), items, destinationFolder, resItems);
  }
  bool keepPaths = true;
  bool editsTree = false;
};
