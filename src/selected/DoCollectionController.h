#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <memory>
#include <vector>

#include "diagram/DiagramCollection.h"
#include "lists/ListsCollection.h"
#include "operations/ActionTypeMenuListener.h"
#include "operations/CollectionAccessProtocol.h"
#include "selected/CollectionProtocol.h"

class CollectionDropView;
class FileSystemItem;
class FolderSystemItem;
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
                               public CollectionProtocol {
 public:
  DoCollectionController();
  ~DoCollectionController() override;

  void setRadialController(std::weak_ptr<RadialController> controller) { pRadialController_ = std::move(controller); }

  // Queries.
  int64_t getCollectedCount() const override;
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

  // Dragging into and out of the list.
  bool shouldDrawHighLite() const override { return mbHighLite_; }
  QStringList readablePasteboardTypes() const override;
  QStringList writablePasteboardTypes() const;
  Qt::DropAction draggingEntered(const QMimeData& data) override;
  void draggingExited() override;
  bool performDragOperation(const QMimeData& data) override;
  // Tries each readable format the data offers until one is taken.
  bool readSelectionFromPasteboard(const QMimeData& data);
  // Decides whether the dropped paths are taken: well-formed, and at least
  // one names an item addItemsByFilePaths takes. The add, with its alerts,
  // runs from the event loop once the drop has returned.
  bool readSelectionFromPasteboard(const QMimeData& data, const QString& type);
  // The list's own drag data: false, and nothing written, for no paths.
  bool writeFilePaths(const QList<QByteArray>& paths, QMimeData& data) const;
  // The items that adding `paths` would take, in their order.
  std::vector<FileSystemItem*> itemsTakenByFilePaths(const QList<QByteArray>& paths) const;
  // The panel's drop area, kept weakly.
  CollectionDropView* dropView() const;
  void setDropView(CollectionDropView* view);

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

 private:
  std::weak_ptr<RadialController> pRadialController_;
  bool mbHighLite_ = false;
  QPointer<CollectionDropView> dropView_;
};
