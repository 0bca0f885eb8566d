#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "appstyle/MainMenuDelegate.h"
#include "foundation/TableViewSelectionOrderSaver.h"
#include "lists/ColumnAvailability.h"
#include "lists/FileContextMenuContollerListener.h"
#include "lists/HiglightedRowChangesListener.h"
#include "lists/OutlineCellViewListener.h"
#include "lists/OutlineListModel.h"
#include "lists/OutlineListRowView.h"
#include "lists/RowDragging.h"
#include "lists/ScrollPlaceKeeper.h"
#include "scan/ScanningStateObserverListener.h"
#include "scan/ScanningStateObserverState.h"

class FileContextMenuContoller;
class FileContextMenuDiagram;
class FileSystemItem;
class FolderOutlineView;
class ListProxyController;
class ListsCollection;
class FolderSystemItem;
class OutlineFileCellView;
class OutlineListConrtollerDelegate;
class OutlineListControllerListener;
class QDGuidedScrollView;
class QKeyEvent;
class QLabel;
class QMimeData;
class ScanningInfoObserver;
class StyledLineLabel;
class VolumeFolderProtocol;

// One column of the folder browser: the rows of one folder of the scanned
// tree in a flat outline, or a label when it has none. It keeps its
// selection across reloads and scan refreshes, reports the user's selection
// to the browser (deferred, once per turn of the event loop) but never a
// selection the browser or the column itself made, mirrors the hovered row
// in the diagram, and answers the user's commands on its rows: double
// click, keys, the context menu, the main menu and dragging rows out.
// It listens to its outline (hover, keys, presses while disabled), its row
// cells, its context menu and the scan-state observer itself.
// Main thread only.
class OutlineListConrtoller : public QWidget,
                              public MainMenuDelegate,
                              public HiglightedRowChangesListener,
                              public OutlineCellViewListener,
                              public FileContextMenuContollerListener,
                              public ScanningStateObserverListener {
 public:
  // Seconds on a monotonic clock; the guards below read it.
  using Clock = std::function<double()>;
  static constexpr double kScanRefreshInterval = 0.7;
  static constexpr double kDoubleActionInterval = 1.0;
  static constexpr int kRowHeight = 31;
  // Keeps the wrapped not-read text off the column's edges.
  static constexpr int kNotReadLabelMargin = 12;
  static constexpr const char* kDragAndDropType = "com.zelvane.trevant.data";

  explicit OutlineListConrtoller(QWidget* parent = nullptr, Clock clock = {});
  ~OutlineListConrtoller() override;

  // --- Wiring (all held weakly) ---
  void setListener(std::weak_ptr<OutlineListControllerListener> listener) { listener_ = std::move(listener); }
  void setDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate) { delegate_ = std::move(delegate); }
  // The diagram; the context menu gets it too.
  void setRadialController(std::weak_ptr<FileContextMenuDiagram> diagram);
  // The Selected list, which the checkboxes, drags and the context menu
  // reach.
  void setCollection(std::weak_ptr<ListsCollection> collection);
  // The list facade of the right pane, told of every selection change.
  void setListProxyController(std::weak_ptr<ListProxyController> proxy) { listProxyController_ = std::move(proxy); }
  // The scan-state observer shared by the lists; the column listens to it
  // until it is destroyed; the context menu reads its state.
  void setScanningState(std::shared_ptr<ScanningInfoObserver> observer);
  const std::shared_ptr<ScanningInfoObserver>& scanningStateObserver() const { return scanningState_; }
  // Not scanning without an observer.
  ScanningStateObserverState scanningState() const;
  // The scanning state changed: every row and the label take it.
  void scanningStateChanged();
  void scanningStateChanged(ScanningInfoObserver& observer) override;
  OutlineListConrtoller* prevColumn() const { return prevColumn_; }
  OutlineListConrtoller* nextColumn() const { return nextColumn_; }
  void linkNextColumn(OutlineListConrtoller* next);
  int column() const { return column_; }
  void setColumn(int column) { column_ = column; }

  QDGuidedScrollView* scrollView() const { return scrollView_; }
  FolderOutlineView* outlineView() const { return outlineView_; }
  // The cell registered with the outline, which draws every row.
  OutlineFileCellView* cellView() const { return cellView_; }
  FileContextMenuContoller& menuController() const { return *menuController_; }
  StyledLineLabel* emptyFolderLabel() const { return emptyFolderLabel_; }
  OutlineListModel& model() const { return *model_; }

  // --- What the browser asks ---
  using QWidget::show;
  void show(std::shared_ptr<VolumeFolderProtocol> folder, ColumnAvailability availability, bool keepSelection);
  void updateColumnAvailability(ColumnAvailability availability);
  // At most one refresh per kScanRefreshInterval while a scan grows the tree.
  void updateDuringTheScanWithItem(std::shared_ptr<VolumeFolderProtocol> folder);
  void reload(bool keepSelection);
  // Selects the rows of these items without reporting it back, unless
  // that clears the selection.
  void select(const std::vector<FileSystemItem*>& items);
  void deselectAll();
  void focus(bool selectFirstRowIfNeeded);
  bool isFirstResponder() const;
  bool hasSelection() const;
  bool hasRows() const;
  int countOfUnscannedFolders() const;
  int countOfUnscannedFiles() const;
  // None when no row is selected; else the selected rows' tree items in row
  // order. `onlyRemovable` leaves out hidden items (unless the setting
  // allows removing them) and items inside a collected folder.
  std::optional<std::vector<FileSystemItem*>> selectedSystemItems(bool onlyRemovable) const;
  std::vector<FileSystemItem*> selectedItemsInPickOrder() const;
  // Whether selectedItemsInPickOrder() is not empty, without building it.
  bool hasSelectedItemsInPickOrder() const;
  // The path of the item of the first row shown, none at the list's top.
  std::optional<QByteArray> firstVisibleRowPath() const;
  // Scrolls the row of the item at `path`, when the column has it, to the
  // top; answers whether it had it.
  bool showRowFirst(const QByteArray& path);
  void didBecomeVisible() { reportSelection(); }
  void reportSelection();
  const std::shared_ptr<VolumeFolderProtocol>& item() const { return item_; }
  const ColumnAvailability& columnAvailability() const { return columnAvailability_; }
  void updateEmptyFolderLabel();
  void showEmptyFolderLabel(bool noRows);

  // --- Events of the outline ---
  void outlineViewDidChange(int row) override { highlightedRowDidChange(row); }
  bool processKeyDownWith(QKeyEvent* event) override { return event && processKeyDown(*event); }
  void outlineBecomeFirstResponderOnMouseDownEvent() override { notifyDidBecomeActive(); }
  void onDisabledOutlinePressed() override { disabledColumnPressed(); }
  void highlightedRowDidChange(int row);
  void notifyDidBecomeActive();
  void disabledColumnPressed();
  // True when the column handled the key.
  bool processKeyDown(const QKeyEvent& event);
  // How a row is drawn, and whether its cell is enabled, by the column's
  // availability.
  OutlineListRowView::Mode rowViewMode(const QModelIndex& index) const;
  bool isRowEnabled(const OutlineListItem* row) const;
  FileSystemItem* highlightedSystemItem() const { return highlightedSystemItem_; }
  void setHighlightedSystemItem(FileSystemItem* item);

  // --- Events of the cells (the cell's row, or the row index) ---
  void outlineCellView(OutlineFileCellView& cell, bool checked) override;
  void outlineCellViewWantsDoubleAction(OutlineFileCellView& cell) override;
  void outlineCellViewWantsToScanFolder(OutlineFileCellView& cell) override;
  void outlineCellViewDidChangeCheckboxState(int row, bool checked);
  void outlineCellViewWantsDoubleAction(int row);
  void outlineCellViewWantsToScanFolder(int row);

  // --- Commands ---
  // The outline's double click on the clicked row.
  void performDoubleAction();
  // Opens a row: drills the diagram into its folder, or scans the folder
  // of a row the tree does not hold. At most once per kDoubleActionInterval.
  void performDoubleAction(OutlineListItem* row);
  // The rows the context menu acts on: the clicked row alone unless it is
  // selected, else the selection.
  std::vector<OutlineListItem*> contextMenuRowItems() const;
  // The context menu's questions; the lists of items and paths are always
  // given, possibly empty.
  bool fileContextMenuControllerCanOpenMenu() override;
  void fileContextMenuControllerWillOpenMenu() override;
  std::optional<std::vector<FileSystemItem*>> fileContextMenuControllerGetSelectedItems() override;
  std::optional<QList<QByteArray>> fileContextMenuControllerGetSelectedItemsPaths() override;
  FileSystemItem* fileContextMenuControllerGetLastSelectedItem() override;
  std::optional<QByteArray> fileContextMenuControllerGetPathForLastSelectedItem() override;
  void fileContextMenuControllerWantsToOpenFolder() override;
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;
  // The drag data of these rows, or none when they cannot be dragged out.
  std::unique_ptr<QMimeData> writeItems(const std::vector<OutlineListItem*>& rows) const;

  // --- The outline's rows ---
  std::vector<int> selectedRowIndexes() const;
  // The row selected last, -1 for none.
  int selectedRow() const;
  // The row of the last click (either button) or context-menu request, -1
  // when it hit no row.
  int clickedRow() const { return clickedRow_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyColumnAvailability(ColumnAvailability availability);
  // Reloads every row (or the one row) and selects the rows of the same
  // row objects again; when they all left, the row nearest below.
  // `reloadRows` rebuilds or redraws the rows.
  void reloadKeepingSelection(const std::function<void()>& reloadRows);
  void reloadRowKeepingSelection(int row);
  void reloadData();
  void outlineViewSelectionDidChange();
  void scheduleSelectionReport();
  void tellListProxy();
  void updateHighlightedSystemItem();
  // Selects exactly these rows (ascending); `ignore` swallows the
  // selection notices the change causes.
  void selectRows(const std::vector<int>& rows, bool ignore);
  // The row's tree item, or its path when it has none, to the preview
  // panel; `onlyIfVisible` only updates a panel on screen.
  void quickLook(OutlineListItem* row, bool onlyIfVisible);
  void startDragOut();
  // The presses, moves and releases the outline leaves to the column: the
  // clicked row, right clicks and drags out.
  bool viewportEvent(QEvent* event);
  void openContextMenu(QPoint viewportPoint);
  int rowAt(QPoint viewportPoint) const;
  int lastSelectedMenuRow() const;
  // The row of the cell's row object now, -1 when it is not shown.
  int rowOf(const OutlineFileCellView& cell) const;
  std::shared_ptr<FileContextMenuDiagram> diagram() const { return radialController_.lock(); }
  double secondsSince(double moment) const { return clock_() - moment; }

  std::weak_ptr<OutlineListControllerListener> listener_;
  std::weak_ptr<OutlineListConrtollerDelegate> delegate_;
  std::weak_ptr<FileContextMenuDiagram> radialController_;
  std::weak_ptr<ListsCollection> collection_;
  std::weak_ptr<ListProxyController> listProxyController_;
  std::shared_ptr<ScanningInfoObserver> scanningState_;
  // The column as the observer and the menu hold it: weakly, expiring
  // with the column.
  std::shared_ptr<OutlineListConrtoller> self_;
  QPointer<OutlineListConrtoller> prevColumn_;
  QPointer<OutlineListConrtoller> nextColumn_;
  int column_ = 0;

  Clock clock_;
  std::shared_ptr<FolderContentStructure> displayStructure_;
  OutlineListModel* model_;
  QDGuidedScrollView* scrollView_;
  FolderOutlineView* outlineView_;
  OutlineFileCellView* cellView_ = nullptr;
  StyledLineLabel* emptyFolderLabel_;
  // Shown in its place when the folder could not be read during the scan.
  QLabel* notReadLabel_;
  std::unique_ptr<FileContextMenuContoller> menuController_;
  QTimer selectionReportTimer_;

  bool ignoreChangeSelectionNotification_ = false;
  double doubleActionTime_;
  double lastUpdate_;
  std::shared_ptr<VolumeFolderProtocol> item_;
  ScrollPlaceKeeper scrollPlace_;
  ColumnAvailability columnAvailability_ = ColumnAvailability::available();
  TableViewSelectionOrderSaver selectionOrderSaver_;
  int highlightedRow_ = -1;
  FileSystemItem* highlightedSystemItem_ = nullptr;
  int clickedRow_ = -1;
  RowDragging rowDragging_;
};
