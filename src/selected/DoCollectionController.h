#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

#include "appstyle/MainMenuDelegate.h"
#include "diagram/DiagramCollection.h"
#include "lists/ListsCollection.h"
#include "operations/ActionTypeMenuListener.h"
#include "operations/CollectionAccessProtocol.h"
#include "selected/SelectedCommands.h"
#include "selected/SelectedListAccess.h"

class FileSystemItem;
class FolderSystemItem;
class PurgeableSpaceCleaner;
class RadialController;

// The Selected list: the items the user gathers from the diagram and the
// lists to remove, move or copy them, without duplicates and without items
// inside listed folders. One instance lives as long as the main window.
// Main thread only.
class DoCollectionController : public std::enable_shared_from_this<DoCollectionController>,
                               public DiagramCollection,
                               public ListsCollection,
                               public CollectionAccessProtocol,
                               public ActionTypeMenuListener,
                               public MainMenuDelegate,
                               public SelectedListAccess {
 public:
  DoCollectionController();
  ~DoCollectionController() override;

  void setRadialController(std::weak_ptr<RadialController> controller) { pRadialController_ = std::move(controller); }
  // Kept weakly; nothing here calls it.
  void setPsCleaner(std::weak_ptr<PurgeableSpaceCleaner> cleaner) { psCleaner_ = std::move(cleaner); }
  // The panel's button, the commands and the hand-off to the operations
  // engine live there; the overrides below forward to it.
  SelectedCommands& commands() const { return *commands_; }

  // Queries.
  int64_t getCollectedCount() const;
  int64_t getTotalSize() const;
  bool getPathsArray(QList<QByteArray>& paths) const override;
  // Non-negative when the item (or an entry of equal path) is listed.
  int64_t getIndexOfFileInCollection(const FileSystemItem& item) const;
  bool isParentOfItemInCollection(const FileSystemItem& item, FileSystemItem** resParent = nullptr) const;
  bool isFilePathInCollection(const QByteArray& path) const;
  FileSystemItem* getFileItemByPath(const QByteArray& path) const;
  // The entries, in the order they were added.
  std::vector<FileSystemItem*> items() const;

  // Changes.
  bool addItemsToCollection(const std::vector<FileSystemItem*>& items) override;
  bool addItemsByFilePaths(const QList<QByteArray>& paths);
  void removeFromCollectionItems(const std::vector<FileSystemItem*>& items) override;
  void removeFromCollectionItem(FileSystemItem* item) override;
  void removeChildrenOfFolderItem(FolderSystemItem* folder) override;
  bool removeItemChildrenInCollection(const FileSystemItem& item);
  void cleanRemovedFilesFromCollection(const QList<QByteArray>& paths);
  void doEraseCollection();
  void onAllowRemovingHiddenFilesStateChanged();
  void setIsDragging(bool dragging) override;

  // The panel, the commands and the hand-off to the operations engine.
  bool isReviewWindowVisible() const override;
  void updateState() override;
  void setCurrentOperationListener(std::weak_ptr<CollectionOperationListener> listener) override;
  void doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) override;
  void doMoveFilesFromArray(const std::vector<FileSystemItem*>& items) override;
  void doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items) override;
  void operationModelShowUI(OperationsManager& model) override;
  void operationModelDidStartAction(CollectionAction action) override;
  std::optional<QByteArray> askDestinationFolderForAction(CollectionAction action) override;
  void updateOnOperationComplete(const CreatedItemsMap& createdItems, const QList<QByteArray>& removedPaths,
                                 const QList<QByteArray>& processedPaths) override;
  void setSelected(bool selected, FileSystemItem& item) override;
  void operationModelDidFinishWithUI(bool withUI) override;
  void actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) override;
  void onMainActionButtonPressed();
  void doRemoveFiles();
  void doMoveFiles();
  void doCopyFiles();
  bool isProcessingFiles() const;
  bool validateMenuItem(SelectedCommands::MenuCommand command) const;
  // The context menus' entries: run on exactly these items, without the
  // review sheet.
  void perfromRemoveWithItems(const std::vector<FileSystemItem*>& items) { doDeleteItemsToTrash(items); }
  void performMoveToFolderWithItems(const std::vector<FileSystemItem*>& items) { doMoveFilesFromArray(items); }
  void performCopyToFolderWithItems(const std::vector<FileSystemItem*>& items) { doCopyFilesToFolderForItems(items); }
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;

 private:
  std::weak_ptr<RadialController> pRadialController_;
  std::weak_ptr<PurgeableSpaceCleaner> psCleaner_;
  std::shared_ptr<SelectedCommands> commands_;
};
