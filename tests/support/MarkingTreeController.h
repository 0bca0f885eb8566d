#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

#include "diagram/DiagramTreeController.h"
#include "scan/CollectedFlags.h"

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
  bool keepPaths = true;
};
