#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "appstyle/MainMenuDelegate.h"
#include "diagram/DiagramFolderBrowser.h"
#include "lists/ColumnAvailability.h"
#include "lists/OutlineBrowser.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/OutlineListControllerListener.h"
#include "scan/ItemRef.h"

class FileSystemItem;
class QHBoxLayout;
class QSpacerItem;
class QWidget;

// The folder browser: a horizontal strip of folder columns, one per folder
// level from the top of the scanned tree down to the folder the user is in,
// ending in the preview column. Columns above the root's parent are
// disabled, the parent's column is marked as holding the root, and a click
// into a disabled column proposes its folder as the new root. Selections
// open, reuse or remove the columns to the right, reach the diagram and the
// preview, and are kept in the root's view state, so the same view comes
// back with the root. The controller owns its view (the strip); the view
// may be placed into any container. Main thread only.
class OutlineColumnsController : public QObject,
                                 public OutlineBrowser,
                                 public DiagramFolderBrowser,
                                 public MainMenuDelegate,
                                 public OutlineListControllerListener,
                                 public std::enable_shared_from_this<OutlineColumnsController> {
 public:
  // A column's natural width, measured in the list's font.
  static int columnWidth();
  // The width of every column in a strip `stripWidth` wide: the strip holds
  // whole columns only, two or more at about their natural width where the
  // strip has room for them at a readable width, else one as wide as the
  // strip.
  static int columnWidthForStrip(int stripWidth);
  // The columns' width in the strip as wide as it is now.
  int stripColumnWidth() const;
  // Makes a column; tests and benchmarks may give their own clock.
  using ColumnFactory = std::function<OutlineListConrtoller*()>;
  // Hands the selection to the preview column.
  using PreviewConfigure = std::function<void(const std::vector<FileSystemItem*>& items)>;

  // With no preview given, a placeholder preview column.
  static std::shared_ptr<OutlineColumnsController> create(ColumnFactory factory = {});
  ~OutlineColumnsController() override;

  // The strip: a horizontally scrolling area.
  QScrollArea* scrollView() const { return scrollView_; }
  QWidget* documentView() const { return documentView_; }
  QWidget* previewView() const { return previewView_; }
  // Replaces the preview column's view (taken over) and what configures it.
  void setPreview(QWidget* view, PreviewConfigure configure);

  // --- OutlineBrowser ---
  void setRadialController(std::weak_ptr<FileContextMenuDiagram> diagram) override;
  void setSelectionDiagram(std::weak_ptr<OutlineBrowserDiagram> diagram) override { selectionDiagram_ = std::move(diagram); }
  void setCollection(std::weak_ptr<ListsCollection> collection) override;
  void setListProxyController(std::weak_ptr<ListProxyController> proxy) override;
  void setDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate) override;
  void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) override;
  void setProposeRootBlock(ProposeRootBlock block) override { proposeRootBlock_ = std::move(block); }
  OutlineListConrtoller* activeColumn() const override;
  void restoreActiveColumnWithMakeActive(bool makeActive) override;
  OutlineListConrtoller* rootVC() const override { return rootVC_; }
  void setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> state) override;
  void reload(bool keepSelection) override;
  void reloadAllColumns() override;
  bool isVisible() const override;
  void removeFromContainer() override;
  void addTo(QWidget* container) override;
  int numberOfColumns() const override { return static_cast<int>(columns_.size()); }
  bool isFirstResponder() const override { return activeColumn() != nullptr; }

  // --- DiagramFolderBrowser ---
  // Refreshes every column showing a folder, while the strip is placed and
  // `root` is the browser's root; each column limits its own rate.
  void updateDuringTheScanWithItem(const DiagramObject& root) override;
  int64_t countOfUnscannedFiles() const override;
  int64_t countOfUnscannedFolders() const override;

  // --- MainMenuDelegate: the focused column answers ---
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;

  // --- OutlineListControllerListener ---
  void outlineListControllerDidChangeSelection(OutlineListConrtoller& column,
                                               const std::vector<FileSystemItem*>& items) override;
  void outlineListControllerDidBecomeActive(OutlineListConrtoller& column) override;
  void outlineListControllerDidPressDisabledColumn(OutlineListConrtoller& column) override;

  // --- State ---
  const std::vector<OutlineListConrtoller*>& columns() const { return columns_; }
  FolderSystemItem* rootItem() const { return rootItem_; }
  const std::shared_ptr<VolumeStateObject>& stateObject() const { return stateObject_; }
  int activeColumnIndex() const { return activeColumnIndex_; }
  // Whether the preview column fills the strip but one column's width.
  bool previewFillsStrip() const { return previewFills_; }
  // The preview's width for the strip's width: the rest of the strip
  // beside one column, else one column's place, with whatever the whole
  // columns leave over.
  int previewWidthForStrip(int stripWidth) const;
  // The folder a column shows, or null.
  static FolderSystemItem* folderOf(const OutlineListConrtoller& column);
  // A column's opacity: 0 for a blanked column.
  static double columnAlpha(const OutlineListConrtoller& column);

  // Builds the chain of columns for these items (see the class comment).
  void openColumns(const std::vector<FileSystemItem*>& items, bool restoreSelection);
  void removeAllColumns();
  void updatePreview(const std::vector<FileSystemItem*>& items);
  // Scrolls the strip so that the column at `index` stands whole with the
  // column after it (or, for the last, the preview beside it), moving by
  // whole columns; a new width of the strip shows that column again.
  void scrollToColumn(int index);
  // The scroll value that shows `target` whole in a strip `shown` wide
  // scrolled to `value`, for columns `column` wide: a column edge, the
  // nearest to `value` at or below it that shows the target, else the least
  // one above; the target's left edge when it does not fit.
  static int scrollValueShowing(const QRect& target, int value, int shown, int column);
  // The least column edge at which a strip `shown` wide shows the end of
  // `content`: scrolled further, it would show empty room a column wide.
  static int leastEdgeShowingEnd(int content, int shown, int column);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OutlineListConrtoller* makeColumn();
  void viewDidLoad();
  void install(OutlineListConrtoller* column);
  // Takes the columns from `index` on out of the strip, from the end.
  void removeColumns(size_t index);
  bool holds(const OutlineListConrtoller& column) const;
  // The index of the column that shows the root, or -1.
  int rootColumnIndex() const;
  // The availability of the column at `index` for the root at `rootIndex`
  // (negative: the root is not in the chain).
  ColumnAvailability availabilityAt(int index, int rootIndex) const;
  // The one plain folder selected in a column, or null.
  static FolderSystemItem* selectedPlainFolder(const OutlineListConrtoller& column);
  // The selection of a column that the preview shows: none for one plain
  // folder, whose content the next column shows.
  static std::vector<FileSystemItem*> previewItems(const OutlineListConrtoller& column);
  void layOutStrip();
  QRect columnRect(int index) const;
  bool previewShown() const;
  // After the strip's width changed, on the next turn of the event loop.
  void rescrollAfterResize();
  // Scrolls the strip as little as it may, by whole columns, to show `target`.
  void scrollToShow(const QRect& target);
  void scrollToRestoredColumn(bool madeActive);
  std::vector<FileSystemItem*> savedSelectedFiles() const;
  // The folder at `path` under the root when the tree holds it as a folder
  // a column may show, else null.
  FolderSystemItem* openableFolderAt(const QByteArray& path) const;
  // Opens the columns down to the pending path once the tree holds it.
  void openPendingColumns();
  // Keeps in the root's state the first row each column shows, before the
  // columns show another tree.
  void saveFirstVisibleRows();
  // Each column from `index` on that shows a folder holding a saved first
  // row shows that row first again.
  void showSavedFirstRows(size_t index);
  void saveState(OutlineListConrtoller& column);
  void activeColumnIndexDidChange();
  void setActiveColumnIndex(int index);
  // Gives the columns and the preview their widths for the strip's width.
  void applyWidths();
  static void setColumnAlpha(OutlineListConrtoller& column, double alpha);

  ColumnFactory columnFactory_;
  ProposeRootBlock proposeRootBlock_;
  QPointer<QScrollArea> scrollView_;
  QPointer<QWidget> documentView_;
  QHBoxLayout* stackView_ = nullptr;
  // Empty room after the preview, so that the strip can stop at a column
  // edge; owned by the stack.
  QSpacerItem* trailingRoom_ = nullptr;
  QPointer<OutlineListConrtoller> rootVC_;
  QPointer<QWidget> previewView_;
  PreviewConfigure configurePreview_;
  bool previewFills_ = false;

  std::weak_ptr<OutlineListConrtollerDelegate> delegate_;
  std::weak_ptr<FileContextMenuDiagram> radialController_;
  std::weak_ptr<OutlineBrowserDiagram> selectionDiagram_;
  std::weak_ptr<ListsCollection> collection_;
  std::weak_ptr<ListProxyController> listProxyController_;
  std::shared_ptr<ScanningInfoObserver> scanningState_;

  std::vector<OutlineListConrtoller*> columns_;
  // Keeps the root's tree alive while it is shown.
  ItemRef rootRef_;
  FolderSystemItem* rootItem_ = nullptr;
  std::shared_ptr<VolumeStateObject> stateObject_;
  int activeColumnIndex_ = 0;
  // While the browser itself changes columns, what they report of their
  // selection is not the user's and is dropped.
  int changingColumns_ = 0;
  bool rescrollPending_ = false;
  // The column the strip was last scrolled to show, which it shows again
  // once it has a new width (a new root may be opened while the strip is
  // out of the window, at a width it no longer has when it comes back).
  int shownColumn_ = 0;
  // A new root came and the active column was not restored since.
  bool rootJustChanged_ = false;
  // The saved longest path of a new root whose tree did not hold it yet (a
  // root being scanned again): opened when the root comes again at the end
  // of its walk, unless the user picked something before.
  std::optional<QByteArray> pendingPath_;
};
