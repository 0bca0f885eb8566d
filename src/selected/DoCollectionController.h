#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "appstyle/MainMenuDelegate.h"
#include "diagram/CollectionActionsProtocol.h"
#include "diagram/DiagramCollection.h"
#include "lists/ListsCollection.h"
#include "operations/ActionTypeMenuListener.h"
#include "operations/CollectionAccessProtocol.h"
#include "runtime/NotificationCenter.h"
#include "selected/CollectionProtocol.h"
#include "selected/SelectedCommands.h"
#include "selected/SelectedEntries.h"
#include "selected/SelectedListAccess.h"
#include "selected/SelectedListAlerts.h"

class FileSystemItem;
class FolderSystemItem;
class ListProxyController;
class PurgeableSpaceCleaner;
class RadialController;
class SelectionInfoState;
class ZVSelectionInfoPresenterImpl;

// The Selected list: the items the user gathers from the diagram and the
// lists to remove, move or copy them, without duplicates and without items
// inside listed folders. One instance lives as long as the main window.
// Main thread only.
class DoCollectionController : public std::enable_shared_from_this<DoCollectionController>,
                               public DiagramCollection,
                               public CollectionActionsProtocol,
                               public ListsCollection,
                               public CollectionAccessProtocol,
                               public ActionTypeMenuListener,
                               public CollectionProtocol,
                               public MainMenuDelegate,
                               public SelectedListAccess {
 public:
  DoCollectionController();
  ~DoCollectionController() override;

  // Wakes the panel once the window has set its views: the footer presenter
  // fills the footer container and shows the list's count and size, the
  // panel takes its state, and no drag is going on.
  void awakeFromNib();
  // The count and size the footer shows, and the footer's presenter; none
  // before waking.
  const std::shared_ptr<SelectionInfoState>& selectionInfo() const { return selectionInfo_; }
  const std::shared_ptr<ZVSelectionInfoPresenterImpl>& sizeController() const { return sizeController_; }

  void setRadialController(std::weak_ptr<RadialController> controller) { pRadialController_ = std::move(controller); }
  // Reloads the folder browser and the biggest-files list; made here, so
  // the window connects its lists to it.
  const std::shared_ptr<ListProxyController>& listProxyController() const { return listProxyController_; }
  void setListProxyController(std::shared_ptr<ListProxyController> controller);
  // The panel's views this list shows, hides or enables (held weakly).
  void setSelectedInfoContainer(QWidget* container) { selectedInfoContainer_ = container; }
  void setChooseActionTypeBtn(QWidget* button) { chooseActionTypeBtn_ = button; }
  void setDropView(QWidget* view) { dropView_ = view; }
  // Receives the list's total size and entry count at every refresh (the
  // footer's selection state).
  using SelectionInfoUpdate = std::function<void(int64_t size, int64_t count, bool leavesOutUnread)>;
  void setSelectionInfoUpdate(SelectionInfoUpdate update) { selectionInfoUpdate_ = std::move(update); }
  // Tells the operations model that the list changed under it; by default
  // the commands' model, while there is one.
  void setOperationsModelSelectionChanged(std::function<void()> tell) {
    operationsModelSelectionChanged_ = std::move(tell);
  }
  // The alerts, and the seam tests answer them through.
  SelectedListAlerts& alerts() { return alerts_; }
  // Kept weakly; nothing here calls it.
  void setPsCleaner(std::weak_ptr<PurgeableSpaceCleaner> cleaner) override { psCleaner_ = std::move(cleaner); }
  QString actionButtonTitle(int action) const override;
  // The panel's button, the commands and the hand-off to the operations
  // engine live there; the overrides below forward to it.
  SelectedCommands& commands() const { return *commands_; }

  // Queries.
  int64_t getCollectedCount() const override;
  int64_t getTotalSize() const;
  // Whether the total leaves out what the scan could not read in an entry.
  bool leavesOutUnread() const;
  bool getPathsArray(QList<QByteArray>& paths) const override;
  // Non-negative when the item (or an entry of equal path) is listed.
  int64_t getIndexOfFileInCollection(const FileSystemItem& item) const;
  bool isParentOfItemInCollection(const FileSystemItem& item, FileSystemItem** resParent = nullptr) const override;
  std::vector<FileSystemItem*> listSelectedItems() const override;
  bool isFilePathInCollection(const QByteArray& path) const override;
  FileSystemItem* getFileItemByPath(const QByteArray& path) const;
  // The entries, in the order they were added.
  std::vector<FileSystemItem*> items() const override;
  bool isDragging() const { return isDragging_; }

  // Changes.
  bool addItemsToCollection(const std::vector<FileSystemItem*>& items) override;
  bool addToCollection(const std::vector<FileSystemItem*>& items) override { return addItemsToCollection(items); }
  bool addItemsByFilePaths(const QList<QByteArray>& paths);
  void removeFromCollectionItems(const std::vector<FileSystemItem*>& items) override;
  void removeFromCollection(const std::vector<FileSystemItem*>& items) override { removeFromCollectionItems(items); }
  void removeFromCollectionItem(FileSystemItem* item) override;
  // Positions in the list, in any order; repeats and positions past the end
  // are ignored.
  void removeFromCollectionItemAtIndexes(std::vector<size_t> positions);
  void removeChildrenOfFolderItem(FolderSystemItem* folder) override;
  bool removeItemChildrenInCollection(const FileSystemItem& item);
  void cleanRemovedFilesFromCollection(const QList<QByteArray>& paths) override;
  void doEraseCollection();
  void onAllowRemovingHiddenFilesStateChanged();
  void setIsDragging(bool dragging) override;
  // Refreshes: the footer, the count and size, and the panel state; after
  // additions; the footer's and drop area's visibility.
  void updatePreviewsInCollection();
  void onAddToCollection();
  void updateSelectionInfoAndDnDArea();
  // The footers' total follows the entries' sizes in the tree; told only
  // when it changed.
  void updateSizesFromTree() override;

  // Dragging into and out of the list.
  bool shouldDrawHighLite() const override { return mbHighLite_; }
  QStringList readablePasteboardTypes() const override;
  QStringList writablePasteboardTypes() const;
  Qt::DropAction dragOperation(const QMimeData& data) const override;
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
  // The items addItemsByFilePaths hands on for `paths`, in their order:
  // found in the tree, no volume, not collected themselves or above,
  // selectable, and not hidden unless hidden items may be removed.
  std::vector<FileSystemItem*> itemsTakenByFilePaths(const QList<QByteArray>& paths) const;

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
  void perfromRemoveWithItems(const std::vector<FileSystemItem*>& items) override { doDeleteItemsToTrash(items); }
  void performMoveToFolderWithItems(const std::vector<FileSystemItem*>& items) override {
    doMoveFilesFromArray(items);
  }
  void performCopyToFolderWithItems(const std::vector<FileSystemItem*>& items) override {
    doCopyFilesToFolderForItems(items);
  }
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;

 private:
  std::shared_ptr<RadialController> radial() const { return pRadialController_.lock(); }
  // Takes `item` by the add rules with their alerts; true when it was added.
  bool addOneItem(FileSystemItem* item, QList<QByteArray>& addedPaths);
  // Clears the flags of the entries at the positions, takes them out and
  // answers their paths.
  QList<QByteArray> takeEntries(const std::vector<size_t>& ascending);
  // removeItemChildrenInCollection for the item at `path`.
  bool removeEntriesInside(const QByteArray& path);
  // What the footers were last told.
  struct Totals {
    int64_t size = 0;
    int64_t count = 0;
    bool leavesOutUnread = false;
    friend bool operator==(const Totals&, const Totals&) = default;
  };
  Totals currentTotals() const;
  void showTotals(const Totals& totals);
  void redrawDiagram();
  void fillFooterContainer(QWidget& footer);
  void tellOperationsModelSelectionChanged();

  std::weak_ptr<RadialController> pRadialController_;
  bool mbHighLite_ = false;
  SelectedEntries entries_;
  std::shared_ptr<ListProxyController> listProxyController_;
  bool isDragging_ = false;
  QPointer<QWidget> selectedInfoContainer_;
  QPointer<QWidget> chooseActionTypeBtn_;
  QPointer<QWidget> dropView_;
  SelectionInfoUpdate selectionInfoUpdate_;
  std::optional<Totals> shownTotals_;
  std::function<void()> operationsModelSelectionChanged_;
  SelectedListAlerts alerts_;
  NotificationObserverScope observers_;
  std::weak_ptr<PurgeableSpaceCleaner> psCleaner_;
  std::shared_ptr<SelectedCommands> commands_;
  std::shared_ptr<ZVSelectionInfoPresenterImpl> sizeController_;
  std::shared_ptr<SelectionInfoState> selectionInfo_;
};
