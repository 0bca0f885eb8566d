#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

#include "diagram/CollectionActionsProtocol.h"
#include "diagram/DiagramCollection.h"
#include "scan/CopiedFileItem.h"
#include "scan/ItemRef.h"

class DiagramRightPane;
class FavoriteControllerProtocol;

// What the diagram asks of the main window controller, which ties the
// sidebar, the diagram and the right pane together. The main window
// implements it; the diagram holds it weakly.
class DiagramTreeController {
 public:
  virtual ~DiagramTreeController() = default;

  // The Selected list the main window holds.
  virtual std::shared_ptr<DiagramCollection> getCollection() = 0;
  // The Selected list as the diagram's context menu drives it; none when
  // the list does not take such orders.
  virtual std::shared_ptr<CollectionActionsProtocol> collectionActions() {
    return std::dynamic_pointer_cast<CollectionActionsProtocol>(getCollection());
  }
  // The owner of the favourite folders; none unless the window keeps them.
  virtual std::shared_ptr<FavoriteControllerProtocol> favoritesController() { return nullptr; }
  // The start path of the scan under way; none when no scan runs.
  virtual std::optional<QByteArray> getProcessingVol() const = 0;
  virtual bool isProcessing() const { return getProcessingVol().has_value(); }
  // The right pane with the folder browser and the biggest-files list.
  virtual std::shared_ptr<DiagramRightPane> noScannedStateController() = 0;
  // The scan-state observer's state: 0 not scanning, 1 scanning a path
  // other than the selected sidebar entry, 2 scanning the selected entry.
  virtual int scanningStateObserverState() const = 0;
  // Scans the folder at `path` (selecting or adding its sidebar row).
  virtual void doScanFolder(const QByteArray& path) = 0;
  // Selects the sidebar row of `path`.
  virtual void selectVolumeByName(const QByteArray& path) { (void)path; }
  // Stops a scan under way (or only asks for a stop without one).
  virtual void stopAction() {}
  // Scans the sidebar's selected entry.
  virtual void startAction() {}
  // The favourite folders: whether one has this path; adding a path selects
  // a volume or an existing favourite instead.
  virtual bool isFolderAtPathInFavorite(const QByteArray& path) const {
    (void)path;
    return false;
  }
  virtual void addToFavoriteFolderWithPath(const QByteArray& path) { (void)path; }
  // The scan commands the diagram passes on unchanged.
  virtual void startScanRootVolume() {}
  virtual void startHomeFolder() {}
  // Soft: only when the home folder's entry was not scanned yet.
  virtual void softStartHomeFolder(bool soft) { (void)soft; }
  virtual void addFoldersAndScanFirst(const std::vector<QByteArray>& paths) { (void)paths; }
  // Marks (unmarks) the items at `paths` as collected in every tree the
  // window holds: the Selected list took them in (let them go).
  virtual void updateAddedItemsToCollection(const QList<QByteArray>& paths) { (void)paths; }
  virtual void updateRemovedItemsInCollection(const QList<QByteArray>& paths) { (void)paths; }
  // The cut animation has brought the trees to their final sizes: the
  // sizes the window shows outside the diagram follow.
  virtual void treesDidSettleAfterCutAnimation() {}
  // Every tree the window holds puts a cut item in place of each removed
  // item and appends it to `resItems`; true when a tree changed.
  virtual bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) {
    (void)paths;
    (void)resItems;
    return false;
  }
  // The tree that holds `destinationFolder` adds a growing cut copy for each
  // created item and appends it to `resItems`; true when a tree changed.
  virtual bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                           const QByteArray& destinationFolder, std::vector<ItemRef>& resItems) {
    (void)items;
    (void)destinationFolder;
    (void)resItems;
    return false;
  }
};
