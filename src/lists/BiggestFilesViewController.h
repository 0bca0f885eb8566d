#pragma once

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "appstyle/MainMenuDelegate.h"
#include "foundation/TableViewSelectionOrderSaver.h"
#include "lists/FTViewControllerProtocol.h"
#include "lists/FileCellViewListener.h"
#include "lists/FileContextMenuContollerListener.h"
#include "lists/HiglightedRowChangesListener.h"
#include "lists/RowDragging.h"
#include "lists/ScrollPlaceKeeper.h"
#include "scan/BiggestFilesTableHook.h"
#include "scan/ItemRef.h"
#include "scan/ScanningStateObserverListener.h"

class BiggestFilesController;
class BiggestFilesDiagram;
class BiggestFilesModel;
class BiggestTableView;
class FileCellView;
class FileContextMenuContoller;
class FolderSystemItem;
class ListProxyController;
class ListsCollection;
class QMimeData;
class ScanningInfoObserver;
class SelectionPreview;
class StyledLineLabel;

// The biggest-files list: the shown root's 100 largest files, largest
// first. It owns the scan object that collects the candidates of a running
// scan (the walker feeds it) and shows that very list while the scanned
// root is shown, reloading it as it grows with the selection kept beside its
// neighbours. Otherwise the list is filled from the tree. From it the user
// previews, selects in the diagram, collects, drags out and opens the
// context menu. Main thread only.
class BiggestFilesViewController : public QWidget,
                                   public BiggestFilesTableHook,
                                   public FileCellViewListener,
                                   public FileContextMenuContollerListener,
                                   public HiglightedRowChangesListener,
                                   public ScanningStateObserverListener,
                                   public FTViewControllerProtocol,
                                   public MainMenuDelegate {
 public:
  using List = std::vector<FileSystemItem*>;
  using PreviewFactory = std::function<std::unique_ptr<SelectionPreview>()>;
  // The actions a menu item of the list's own may send.
  enum class MenuAction {
    revealInFinder,
    getInformation,
    quickLook,
    selectDeselect,
    other
  };
  struct MenuValidation {
    std::optional<QString> title;
    bool enabled = false;
  };

  explicit BiggestFilesViewController(QWidget* parent = nullptr);
  ~BiggestFilesViewController() override;

  // --- Wiring (held weakly, except the observer) ---
  // The object the walker feeds; the scan starts and stops it.
  const std::shared_ptr<BiggestFilesController>& scanObject() const { return scan_; }
  // The controller for those who hold it weakly (the main menu); expires
  // with it.
  std::weak_ptr<BiggestFilesViewController> weakSelf() const { return self_; }
  void setRadialController(std::weak_ptr<BiggestFilesDiagram> diagram);
  void setDoCollectionController(std::weak_ptr<ListsCollection> collection);
  void setScanningState(std::shared_ptr<ScanningInfoObserver> observer);
  // The list facade, held strongly; told when the selection changes.
  void setListProxyController(std::shared_ptr<ListProxyController> proxy) { listProxyController_ = std::move(proxy); }
  const std::shared_ptr<ListProxyController>& listProxyController() const { return listProxyController_; }
  // Makes the preview panel on first use.
  void setPreviewFactory(PreviewFactory factory) { previewFactory_ = std::move(factory); }

  BiggestTableView* tableView() const { return tableView_; }
  BiggestFilesModel& model() const { return *model_; }
  FileCellView* cellView() const { return cellView_; }
  StyledLineLabel* emptyLabel() const { return emptyLabel_; }
  QWidget* previewContainer() const { return previewContainer_; }
  SelectionPreview* previewVC() const { return previewVC_.get(); }
  FileContextMenuContoller& menuController() const { return *menuController_; }

  // --- What the pane and the facade ask (virtual for the pane's tests) ---
  virtual void updateWithItem(FolderSystemItem* root);
  void reloadTableWithSaveSelection(bool keep);
  virtual void didBecomeVisible(bool visible);
  // The selected items that may go to the Selected list; none without a
  // selection.
  std::optional<List> getSelectedItemsToCollection() const;
  bool hasSelectedItems() const;
  bool hasItems() const;
  void setViewNeedsDisplay(bool needsDisplay) override;
  FolderSystemItem* displayRoot() const;
  const List& displayFiles() const;
  bool isDisplayScanning() const;

  // --- The scan object's table ---
  bool isViewInWindow() const override;
  void willInsertDuringScan() override;
  // Matches the types of the shown rows' names on the pool before the
  // refresh, which then only looks their icons up.
  void prepareDuringScan(std::function<void()> refresh) override;
  void reloadDuringScan() override { reloadTableWithSaveSelection(true); }
  // The selection anchor taken before a refresh, or null.
  FileSystemItem* selectionAnchor() const { return mpselBeforeUpdate_; }

  // --- Selection ---
  std::vector<int> selectedRowIndexes() const;
  // The row selected last, -1 for none.
  int selectedRow() const;
  void selectRows(const std::vector<int>& rows);
  void setSelectionOnRadial();
  void updatePreview();
  // Whether the preview shows other items than the rows selected now.
  bool previewShowsOtherThanSelection() const;
  void updateEmptyLabel();
  FileSystemItem* hilitedItem() const { return hilitedItem_; }

  // --- The table's reports ---
  void outlineViewDidChange(int) override {}
  bool processKeyDownWith(QKeyEvent* event) override;
  void outlineBecomeFirstResponderOnMouseDownEvent() override {}
  void onDisabledOutlinePressed() override {}
  void setHiliteOnRadial(BiggestTableView& table) override;
  bool removeByDraggedImageInFTView(BiggestTableView& table, const std::vector<int>& draggedRows) override;
  void fileCellView(FileCellView& cell, bool didChangeSelection) override;
  void scanningStateChanged(ScanningInfoObserver& observer) override;

  // --- Context menu ---
  // The row of the last click or menu request, -1 when it hit no row.
  int clickedRow() const { return clickedRow_; }
  void setClickedRow(int row) { clickedRow_ = row; }
  std::optional<std::vector<FileSystemItem*>> fileContextMenuControllerGetSelectedItems() override;
  std::optional<QList<QByteArray>> fileContextMenuControllerGetSelectedItemsPaths() override;
  FileSystemItem* fileContextMenuControllerGetLastSelectedItem() override;
  std::optional<QByteArray> fileContextMenuControllerGetPathForLastSelectedItem() override;
  bool fileContextMenuControllerCanOpenMenu() override;
  void fileContextMenuControllerWillOpenMenu() override;
  void fileContextMenuControllerWantsToOpenFolder() override {}
  MenuValidation validateMenuItem(MenuAction action) const;
  void performMenuAction(MenuAction action);

  // --- Main menu ---
  virtual bool isFirstResponder() const;
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;

  // --- Dragging out ---
  // The drag data of these rows, or none when nothing may be dragged.
  std::unique_ptr<QMimeData> writeRowsWithIndexes(const std::vector<int>& rows) const;
  static std::unique_ptr<QMimeData> writeFilePaths(const std::vector<QByteArray>& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The preview keeps a steady width for the list's width, whatever it
  // shows.
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CleanDisplayFiles();
  void fillDisplayFiles(FolderSystemItem* root);
  void tableViewSelectionDidChange();
  void tellListProxy();
  void updateHilitedItem();
  void setHilitedItem(FileSystemItem* item);
  std::vector<int> contextMenuRows() const;
  int lastSelectedMenuRow() const;
  std::vector<FileSystemItem*> itemsOfRows(const std::vector<int>& rows) const;
  QList<QByteArray> pathsOfRows(const std::vector<int>& rows) const;
  void startDragOut();
  bool viewportEvent(QEvent* event);
  int rowAt(QPoint viewportPoint) const;
  // The first and past-the-last rows of the list in view.
  std::pair<int, int> rowsInView() const;
  // Lays a shown table out now, scroll bar included, after its rows changed.
  void settleTableLayout();
  // The width of the table's column once the rows now in the list are on it.
  int columnWidthAfterReload() const;
  // Draws the lines of the rows in view ahead of their paint.
  void prepareLinesInView() const;
  // The type-giving names of the list's rows in view that are not matched yet.
  QStringList unmatchedNamesInView() const;
  std::shared_ptr<BiggestFilesDiagram> diagram() const { return radialController_.lock(); }

  std::shared_ptr<BiggestFilesController> scan_;
  // The controller as the scan object, the observer and the menu hold it:
  // weakly, expiring with the controller.
  std::shared_ptr<BiggestFilesViewController> self_;
  std::shared_ptr<List> displayFiles_;
  ItemRef displayRoot_;
  FileSystemItem* mpselBeforeUpdate_ = nullptr;
  // selectedRow() until the selection, the current row or the rows change:
  // the scan asks it before every offer.
  static constexpr int kSelectedRowUnknown = -2;
  mutable int selectedRowCache_ = kSelectedRowUnknown;
  bool bSelectionChanging_ = false;
  std::shared_ptr<ScanningInfoObserver> scanningState_;
  std::weak_ptr<ListsCollection> doCollectionController_;
  std::weak_ptr<BiggestFilesDiagram> radialController_;
  std::shared_ptr<ListProxyController> listProxyController_;
  std::vector<int> saveSelectedIndexes_;
  FileSystemItem* hilitedItem_ = nullptr;
  std::unique_ptr<FileContextMenuContoller> menuController_;
  BiggestFilesModel* model_;
  BiggestTableView* tableView_;
  FileCellView* cellView_;
  QWidget* previewContainer_;
  std::unique_ptr<SelectionPreview> previewVC_;
  // What the preview was last given; compared only, never read.
  std::vector<const FileSystemItem*> previewedItems_;
  PreviewFactory previewFactory_;
  TableViewSelectionOrderSaver selectionStateSaver_;
  ScrollPlaceKeeper scrollPlace_;
  StyledLineLabel* emptyLabel_;
  QTimer radialTimer_;
  int clickedRow_ = -1;
  RowDragging rowDragging_;
};
