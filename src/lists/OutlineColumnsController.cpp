#include "lists/OutlineColumnsController.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "diagram/DiagramObject.h"
#include "lists/FolderOutlineView.h"
#include "lists/HiglightedRowChangesListener.h"
#include "lists/ListMetrics.h"
#include "lists/ListProxyController.h"
#include "lists/OutlineBrowserDiagram.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/PreviewViewController.h"
#include "lists/VolumeStateObject.h"
#include "runtime/PathBytes.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"

namespace {

// Counts the browser's own changes to its columns, so that what they report
// meanwhile is dropped.
class ColumnChangeScope {
 public:
  explicit ColumnChangeScope(int& depth) : depth_(depth) { ++depth_; }
  ~ColumnChangeScope() { --depth_; }
  ColumnChangeScope(const ColumnChangeScope&) = delete;
  ColumnChangeScope& operator=(const ColumnChangeScope&) = delete;

 private:
  int& depth_;
};

FolderSystemItem* asFolder(FileSystemItem* item) {
  return item && item->isDir() ? static_cast<FolderSystemItem*>(item) : nullptr;
}

std::vector<ItemRef> refsOf(const std::vector<FileSystemItem*>& items) {
  std::vector<ItemRef> refs;
  refs.reserve(items.size());
  for (FileSystemItem* item : items) refs.emplace_back(item);
  return refs;
}

}  // namespace

std::shared_ptr<OutlineColumnsController> OutlineColumnsController::create(ColumnFactory factory) {
  std::shared_ptr<OutlineColumnsController> browser(new OutlineColumnsController);
  browser->columnFactory_ = std::move(factory);
  browser->viewDidLoad();
  return browser;
}

OutlineColumnsController::~OutlineColumnsController() { delete scrollView_.data(); }

OutlineListConrtoller* OutlineColumnsController::makeColumn() {
  OutlineListConrtoller* column = columnFactory_ ? columnFactory_() : new OutlineListConrtoller;
  column->setParent(documentView_);
  column->hide();
  return column;
}

void OutlineColumnsController::viewDidLoad() {
  scrollView_ = new QScrollArea;
  scrollView_->setFrameShape(QFrame::NoFrame);
  scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The document view is as high as the strip and at least as wide; the
  // columns sit at its left edge.
  scrollView_->setWidgetResizable(true);
  documentView_ = new QWidget;
  stackView_ = new QHBoxLayout(documentView_);
  stackView_->setContentsMargins(0, 0, 0, 0);
  stackView_->setSpacing(0);
  scrollView_->setWidget(documentView_);
  scrollView_->installEventFilter(this);

  // The focus entering a column's outline makes that column active.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    auto* outline = qobject_cast<FolderOutlineView*>(now);
    if (!outline || !scrollView_ || outline->window() != scrollView_->window()) return;
    if (HiglightedRowChangesListener* listener = outline->listener()) listener->outlineBecomeFirstResponderOnMouseDownEvent();
  });

  auto* preview = new PreviewViewController;
  setPreview(preview, [preview](const std::vector<FileSystemItem*>& items) { preview->configureWithItems(items); });
  trailingRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  stackView_->insertSpacerItem(stackView_->indexOf(previewView_) + 1, trailingRoom_);

  rootVC_ = makeColumn();
  rootVC_->setListener(weak_from_this());
  columns_.push_back(rootVC_);
  install(rootVC_);
}

void OutlineColumnsController::setPreview(QWidget* view, PreviewConfigure configure) {
  if (previewView_) {
    stackView_->removeWidget(previewView_);
    delete previewView_.data();
  }
  previewView_ = view;
  configurePreview_ = std::move(configure);
  view->setParent(documentView_);
  stackView_->addWidget(view);
  // Whatever is wider than the columns and the preview stays empty.
  if (stackView_->count() == 1) stackView_->addStretch(1);
  view->hide();
  applyWidths();
}

bool OutlineColumnsController::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the guarded view is not looked at while it is being
  // destroyed (its focus-out reaches this filter then).
  if (event->type() == QEvent::Resize && watched == scrollView_) {
    applyWidths();
    const auto* resize = static_cast<QResizeEvent*>(event);
    if (resize->size().width() != resize->oldSize().width()) rescrollAfterResize();
  }
  return QObject::eventFilter(watched, event);
}

void OutlineColumnsController::rescrollAfterResize() {
  if (rescrollPending_) return;
  rescrollPending_ = true;
  // Once the strip has its new width: the column it showed stays whole, at
  // a column edge.
  QMetaObject::invokeMethod(
      this,
      [this] {
        rescrollPending_ = false;
        scrollToColumn(std::min(shownColumn_, numberOfColumns() - 1));
      },
      Qt::QueuedConnection);
}

// ---------------------------------------------------------------- Wiring

void OutlineColumnsController::setRadialController(std::weak_ptr<FileContextMenuDiagram> diagram) {
  radialController_ = std::move(diagram);
  if (rootVC_) rootVC_->setRadialController(radialController_);
}

void OutlineColumnsController::setCollection(std::weak_ptr<ListsCollection> collection) {
  collection_ = std::move(collection);
  if (rootVC_) rootVC_->setCollection(collection_);
}

void OutlineColumnsController::setListProxyController(std::weak_ptr<ListProxyController> proxy) {
  listProxyController_ = std::move(proxy);
  if (rootVC_) rootVC_->setListProxyController(listProxyController_);
}

void OutlineColumnsController::setDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate) {
  delegate_ = std::move(delegate);
  if (rootVC_) rootVC_->setDelegate(delegate_);
}

void OutlineColumnsController::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
  scanningState_ = std::move(observer);
  if (rootVC_) rootVC_->setScanningState(scanningState_);
}

void OutlineColumnsController::install(OutlineListConrtoller* column) {
  column->setListener(weak_from_this());
  column->setRadialController(radialController_);
  column->setCollection(collection_);
  column->setDelegate(delegate_);
  // Just before the preview column.
  stackView_->insertWidget(std::max(stackView_->indexOf(previewView_), 0), column);
  column->setFixedWidth(stripColumnWidth());
  column->show();
}

// ---------------------------------------------------------------- Placing

bool OutlineColumnsController::isVisible() const { return scrollView_ && scrollView_->parentWidget(); }

void OutlineColumnsController::removeFromContainer() {
  if (!scrollView_ || !scrollView_->parentWidget()) return;
  if (QLayout* layout = scrollView_->parentWidget()->layout()) layout->removeWidget(scrollView_);
  scrollView_->hide();
  scrollView_->setParent(nullptr);
}

void OutlineColumnsController::addTo(QWidget* container) {
  if (!scrollView_ || !container) return;
  scrollView_->setParent(container);
  if (!container->layout()) {
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  container->layout()->addWidget(scrollView_);
  scrollView_->show();
}

// ---------------------------------------------------------------- Columns

FolderSystemItem* OutlineColumnsController::folderOf(const OutlineListConrtoller& column) {
  const auto* shown = dynamic_cast<const ScannedFolderRoot*>(column.item().get());
  return shown ? shown->folder() : nullptr;
}

double OutlineColumnsController::columnAlpha(const OutlineListConrtoller& column) {
  return column.isHidden() ? 0.0 : 1.0;
}

// A blanked column keeps its place in the strip but is not drawn: hidden,
// so that what lies behind it is drawn again where it was.
void OutlineColumnsController::setColumnAlpha(OutlineListConrtoller& column, double alpha) {
  QSizePolicy policy = column.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  column.setSizePolicy(policy);
  column.setVisible(alpha > 0.0);
}

bool OutlineColumnsController::holds(const OutlineListConrtoller& column) const {
  return std::find(columns_.begin(), columns_.end(), &column) != columns_.end();
}

OutlineListConrtoller* OutlineColumnsController::activeColumn() const {
  for (OutlineListConrtoller* column : columns_) {
    if (column->isFirstResponder()) return column;
  }
  return nullptr;
}

ColumnAvailability OutlineColumnsController::availabilityAt(int index, int rootIndex) const {
  if (rootIndex < 0 || index >= rootIndex) return ColumnAvailability::available();
  if (index == rootIndex - 1) return ColumnAvailability::containsRoot(rootItem_);
  return ColumnAvailability::disabled();
}

void OutlineColumnsController::openColumns(const std::vector<FileSystemItem*>& items, bool restoreSelection) {
  ColumnChangeScope changing(changingColumns_);
  // The deepest folder to show.
  FolderSystemItem* start = nullptr;
  if (items.size() >= 2) {
    start = items.front()->getParent();
  } else if (items.size() == 1) {
    FolderSystemItem* folder = asFolder(items.front());
    start = folder && !folder->isPack() ? folder : items.front()->getParent();
  }
  // From the top of the tree (or the root's top) down to it.
  const FileSystemItem* top = rootItem_ ? rootItem_->getTopParent() : nullptr;
  std::vector<FolderSystemItem*> path;
  for (FolderSystemItem* folder = start; folder; folder = folder->getParent()) {
    path.insert(path.begin(), folder);
    if (folder == top) break;
  }
  int rootIndex = -1;
  if (rootItem_) {
    const auto found = std::find(path.begin(), path.end(), rootItem_);
    if (found != path.end()) rootIndex = static_cast<int>(found - path.begin());
  }

  OutlineListConrtoller* previous = nullptr;
  for (size_t i = 0; i < path.size(); ++i) {
    FolderSystemItem* folder = path[i];
    OutlineListConrtoller* column = nullptr;
    if (i < columns_.size()) {
      column = columns_[i];
    } else {
      column = i == 0 ? rootVC_.data() : makeColumn();
      if (i > 0) column->setScanningState(scanningState_);
      columns_.push_back(column);
      install(column);
    }
    setColumnAlpha(*column, 1.0);
    column->setColumn(static_cast<int>(i));
    if (previous) previous->linkNextColumn(column);
    previous = column;

    const ColumnAvailability availability = availabilityAt(static_cast<int>(i), rootIndex);
    bool select = rootIndex >= 1 ? true : restoreSelection;
    if (folderOf(*column) != folder) {
      column->show(ScannedFolderRoot::make(folder), availability, false);
    } else {
      // A column already showing the folder keeps what is selected in it.
      if (column->hasSelectedItemsInPickOrder()) select = false;
      column->updateColumnAvailability(availability);
    }
    if (i + 1 < path.size()) {
      // Whatever it kept, a column picks the folder the next one shows: it
      // never highlights one folder beside another's content.
      if (selectedPlainFolder(*column) != path[i + 1]) column->select({path[i + 1]});
    } else if (select) {
      column->select(savedSelectedFiles());
    }
  }
  removeColumns(path.size());
  if (restoreSelection && !columns_.empty() && selectedPlainFolder(*columns_.back())) {
    // A folder chosen in the last column shows what it holds, as it does
    // when the user chooses it.
    openColumns(columns_.back()->selectedItemsInPickOrder(), false);
    if (previewView_) previewView_->hide();
    return;
  }
  if (restoreSelection) updatePreview(savedSelectedFiles());
  if (rootIndex >= 1 && columns_[rootIndex - 1]->isFirstResponder()) columns_[rootIndex]->focus(true);
}

void OutlineColumnsController::removeColumns(size_t index) {
  while (columns_.size() > index) {
    OutlineListConrtoller* column = columns_.back();
    columns_.pop_back();
    if (OutlineListConrtoller* previous = column->prevColumn(); previous && previous->nextColumn() == column) {
      previous->linkNextColumn(nullptr);
    }
    stackView_->removeWidget(column);
    column->hide();
    // The first column lives as long as the browser; the others go, but
    // not inside a call of theirs.
    if (column != rootVC_) {
      column->setListener({});
      column->deleteLater();
    }
  }
}

void OutlineColumnsController::removeAllColumns() {
  removeColumns(0);
  if (previewView_) previewView_->hide();
}

void OutlineColumnsController::setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> state) {
  const bool sameRoot = root == rootItem_;
  if (!sameRoot) saveFirstVisibleRows();
  rootRef_ = ItemRef(root);
  rootItem_ = root;
  stateObject_ = std::move(state);
  if (sameRoot) {
    reloadAllColumns();
    // A walk of the root has ended: what it did not find is gone.
    openPendingColumns();
    return;
  }
  if (!root) {
    removeAllColumns();
    return;
  }
  pendingPath_.reset();
  FolderSystemItem* restored = nullptr;
  if (stateObject_ && stateObject_->longestPath()) {
    restored = openableFolderAt(*stateObject_->longestPath());
    // A root scanned again comes while its walk has only begun: the columns
    // open once it has ended (its refreshes meanwhile would drop what they
    // pick), where it found their folders.
    if (!restored) pendingPath_ = stateObject_->longestPath();
  }
  if (restored) {
    openColumns({restored}, true);
    layOutStrip();
    showSavedFirstRows(0);
  } else {
    openColumns({root}, false);
    if (previewView_) previewView_->hide();
  }
  // A new root is seen in its own column, wherever the strip stood.
  scrollToColumn(rootColumnIndex());
  rootJustChanged_ = true;
}

// Only a folder the tree holds: a path is never made into nodes here, which
// in a tree the walk is still building would stand for folders not scanned.
FolderSystemItem* OutlineColumnsController::openableFolderAt(const QByteArray& path) const {
  FileSystemItem* item = rootItem_ ? FolderPathSearch::getItemByFilePath(rootItem_, path) : nullptr;
  if (!item || !item->isDir() || item->isPack() || item->isCutItem()) return nullptr;
  return static_cast<FolderSystemItem*>(item);
}

void OutlineColumnsController::openPendingColumns() {
  if (!pendingPath_ || !rootItem_) return;
  // The deepest folder of the path the tree still holds: the columns above
  // a folder gone since the scan stay.
  QByteArray path = *pendingPath_;
  pendingPath_.reset();
  FolderSystemItem* folder = openableFolderAt(path);
  while (!folder && path.size() > rootItem_->getFullPath().size()) {
    path.truncate(std::max<qsizetype>(path.lastIndexOf('/'), 0));
    folder = openableFolderAt(path);
  }
  if (!folder || folder == rootItem_) return;
  // As the user left them: each column picks the folder the next shows,
  // and a column opened anew shows the row it showed first. The columns
  // that stayed open during the walk kept their places themselves.
  const size_t stayed = columns_.size();
  openColumns({folder}, false);
  if (previewView_) previewView_->hide();
  scrollToColumn(std::max(0, numberOfColumns() - 2));
  showSavedFirstRows(stayed);
}

void OutlineColumnsController::saveFirstVisibleRows() {
  if (!stateObject_ || !rootItem_) return;
  std::vector<QByteArray> rows;
  for (const OutlineListConrtoller* column : columns_) {
    if (std::optional<QByteArray> first = column->firstVisibleRowPath()) rows.push_back(std::move(*first));
  }
  stateObject_->setFirstVisibleRows(rows);
}

void OutlineColumnsController::showSavedFirstRows(size_t index) {
  if (!stateObject_) return;
  for (size_t i = index; i < columns_.size(); ++i) {
    const FolderSystemItem* folder = folderOf(*columns_[i]);
    if (!folder) continue;
    const QByteArray folderPath = folder->getFullPath();
    for (const QByteArray& row : stateObject_->firstVisibleRows()) {
      if (PathBytes::parentPath(row) == folderPath && columns_[i]->showRowFirst(row)) break;
    }
  }
}

void OutlineColumnsController::reload(bool keepSelection) {
  for (OutlineListConrtoller* column : std::vector<OutlineListConrtoller*>(columns_)) column->reload(keepSelection);
}

int OutlineColumnsController::rootColumnIndex() const {
  for (size_t i = 0; rootItem_ && i < columns_.size(); ++i) {
    if (folderOf(*columns_[i]) == rootItem_) return static_cast<int>(i);
  }
  return -1;
}

void OutlineColumnsController::reloadAllColumns() {
  ColumnChangeScope changing(changingColumns_);
  const int rootIndex = rootColumnIndex();
  for (size_t i = 0; i < columns_.size(); ++i) {
    OutlineListConrtoller* column = columns_[i];
    FolderSystemItem* folder = folderOf(*column);
    const bool stillThere = folder && (!folder->getParent() || folder->getParent()->containsObject(folder));
    if (!stillThere) {
      removeColumns(i);
      if (previewView_) previewView_->hide();
      return;
    }
    column->show(column->item(), availabilityAt(static_cast<int>(i), rootIndex), true);
  }
  // The columns report nothing while they are changed here, yet a removed
  // or moved item has left their selection: the preview follows the last
  // column's selection as it is now, never showing an item that is gone.
  if (!columns_.empty()) updatePreview(previewItems(*columns_.back()));
}

// ---------------------------------------------------------------- Reports of the columns

void OutlineColumnsController::outlineListControllerDidChangeSelection(OutlineListConrtoller& column,
                                                                       const std::vector<FileSystemItem*>& items) {
  if (changingColumns_ > 0 || !holds(column)) return;
  // The user chose where to be: the columns of before the scan stay closed.
  if (!items.empty()) pendingPath_.reset();
  if (auto diagram = selectionDiagram_.lock()) diagram->selectItems(items, this);
  if (!items.empty()) {
    openColumns(items, false);
    OutlineListConrtoller* last = columns_.empty() ? rootVC_.data() : columns_.back();
    const std::vector<FileSystemItem*> shown = previewItems(*last);
    if (last == &column || shown.empty()) updatePreview(shown);
    scrollToColumn(column.column());
  } else if (previewView_) {
    previewView_->hide();
    // The strip loses the preview's width: no empty room takes its place.
    scrollToColumn(column.column());
  }
  saveState(column);
}

void OutlineColumnsController::outlineListControllerDidBecomeActive(OutlineListConrtoller& column) {
  if (changingColumns_ > 0 || !holds(column)) return;
  const std::vector<FileSystemItem*> selected = column.selectedSystemItems(false).value_or(std::vector<FileSystemItem*>{});
  if (auto diagram = selectionDiagram_.lock()) diagram->selectItems(selected, this);
  if (column.column() < activeColumnIndex_) {
    // The focus moved left: what lies right of the column no longer
    // follows from it, so it is cleared but kept in place.
    scrollToShow(columnRect(column.column()));
    shownColumn_ = column.column();
    {
      ColumnChangeScope changing(changingColumns_);
      for (size_t i = column.column() + 1; i < columns_.size(); ++i) {
        OutlineListConrtoller* right = columns_[i];
        if (static_cast<int>(i) == column.column() + 1) {
          right->deselectAll();
        } else {
          setColumnAlpha(*right, 0.0);
          right->show(nullptr, ColumnAvailability::available(), false);
        }
      }
    }
    if (previewView_) previewView_->hide();
    saveState(column);
    return;
  }
  if (selected.empty()) {
    if (previewView_) previewView_->hide();
  } else {
    OutlineListConrtoller* last = columns_.empty() ? rootVC_.data() : columns_.back();
    const std::vector<FileSystemItem*> shown = previewItems(*last);
    if (last == &column || shown.empty()) updatePreview(shown);
    scrollToColumn(column.column());
  }
  saveState(column);
}

void OutlineColumnsController::outlineListControllerDidPressDisabledColumn(OutlineListConrtoller& column) {
  if (proposeRootBlock_) proposeRootBlock_(column.item());
}

// ---------------------------------------------------------------- View state

std::vector<FileSystemItem*> OutlineColumnsController::savedSelectedFiles() const {
  std::vector<FileSystemItem*> items;
  if (!stateObject_) return items;
  for (const ItemRef& ref : stateObject_->selectedFiles()) {
    if (ref) items.push_back(ref.get());
  }
  return items;
}

void OutlineColumnsController::saveState(OutlineListConrtoller& column) {
  setActiveColumnIndex(column.column());
  OutlineListConrtoller& deepest = column.nextColumn() ? *column.nextColumn() : column;
  if (!stateObject_) return;
  std::optional<QByteArray> longestPath;
  if (deepest.item()) longestPath = deepest.item()->getFullPath();
  stateObject_->saveWithLongestPath(longestPath, refsOf(deepest.selectedItemsInPickOrder()));
}

void OutlineColumnsController::setActiveColumnIndex(int index) {
  activeColumnIndex_ = index;
  activeColumnIndexDidChange();
}

void OutlineColumnsController::activeColumnIndexDidChange() {
  if (stateObject_) {
    FolderSystemItem* folder = nullptr;
    if (activeColumnIndex_ >= 0 && activeColumnIndex_ < numberOfColumns()) folder = folderOf(*columns_[activeColumnIndex_]);
    stateObject_->setActiveItem(ItemRef(folder));
  }
  if (const auto proxy = listProxyController_.lock()) proxy->tableViewSelectionDidChange();
}

void OutlineColumnsController::restoreActiveColumnWithMakeActive(bool makeActive) {
  FileSystemItem* target = stateObject_ ? stateObject_->activeItem().get() : nullptr;
  // A root at or below the active folder stands for it. Whole names only:
  // a root "/x/ab" is not below an active "/x/a".
  if (target && rootItem_ && PathBytes::isSameOrInside(rootItem_->path().toStdString(), target->path().toStdString())) {
    target = rootItem_;
  }
  for (size_t i = 0; target && i < columns_.size(); ++i) {
    if (folderOf(*columns_[i]) != target) continue;
    setActiveColumnIndex(static_cast<int>(i));
    if (makeActive) columns_[i]->focus(true);
    scrollToRestoredColumn(makeActive);
    return;
  }
  setActiveColumnIndex(0);
  if (makeActive && rootVC_) rootVC_->focus(false);
  scrollToRestoredColumn(makeActive);
}

void OutlineColumnsController::scrollToRestoredColumn(bool madeActive) {
  // Right after a new root the strip keeps showing the root's column, even
  // where the saved view's active column lies deeper, unless the keyboard
  // is about to work in that column.
  const int rootIndex = rootColumnIndex();
  const bool showRoot = rootJustChanged_ && !madeActive && rootIndex >= 0;
  rootJustChanged_ = false;
  scrollToColumn(showRoot ? rootIndex : activeColumnIndex_);
}

// ---------------------------------------------------------------- Preview and scrolling

FolderSystemItem* OutlineColumnsController::selectedPlainFolder(const OutlineListConrtoller& column) {
  const std::vector<FileSystemItem*> items = column.selectedItemsInPickOrder();
  if (items.size() != 1 || !items.front()->isDir() || items.front()->isPack()) return nullptr;
  return static_cast<FolderSystemItem*>(items.front());
}

std::vector<FileSystemItem*> OutlineColumnsController::previewItems(const OutlineListConrtoller& column) {
  if (selectedPlainFolder(column)) return {};
  return column.selectedItemsInPickOrder();
}

void OutlineColumnsController::updatePreview(const std::vector<FileSystemItem*>& items) {
  if (!previewView_) return;
  if (items.empty()) {
    previewView_->hide();
    return;
  }
  previewFills_ = columns_.size() == 1;
  applyWidths();
  previewView_->show();
  if (configurePreview_) configurePreview_(items);
}

int OutlineColumnsController::columnWidth() { return ListMetrics::columnWidth(); }

int OutlineColumnsController::columnWidthForStrip(int stripWidth) {
  const int natural = columnWidth();
  const int least = ListMetrics::columnMinimumWidth();
  // Too narrow to show a column whole at any width it may take.
  if (stripWidth < least) return natural;
  // As many columns as the strip holds at about their natural width, fewer
  // where they would narrow below the least width a name stays readable at.
  int count = std::max(1, static_cast<int>(std::lround(static_cast<double>(stripWidth) / natural)));
  while (count > 1 && stripWidth / count < least) --count;
  return stripWidth / count;
}

int OutlineColumnsController::stripColumnWidth() const {
  // The strip has no frame and no vertical bar: its viewport is as wide as
  // it is, and is given that width only after the strip's own resize.
  return columnWidthForStrip(scrollView_ ? scrollView_->width() : 0);
}

int OutlineColumnsController::previewWidthForStrip(int stripWidth) const {
  const int column = columnWidthForStrip(stripWidth);
  // Beside one column the preview fills the strip; beside more it takes one
  // column's place, so that the columns before it stand whole and nothing
  // is left empty after it.
  const int columnsBeside = previewFills_ ? 1 : std::max(1, stripWidth / column - 1);
  return std::max(ListMetrics::previewMinimumWidth(), stripWidth - columnsBeside * column);
}

void OutlineColumnsController::applyWidths() {
  if (!scrollView_) return;
  const int column = stripColumnWidth();
  for (OutlineListConrtoller* open : columns_) open->setFixedWidth(column);
  if (rootVC_) rootVC_->setFixedWidth(column);
  if (previewView_) previewView_->setFixedWidth(previewWidthForStrip(scrollView_->width()));
}

void OutlineColumnsController::scrollToColumn(int index) {
  if (index < 0 || index >= numberOfColumns() || !documentView_) return;
  shownColumn_ = index;
  layOutStrip();
  QRect target = columnRect(index);
  const bool last = index == numberOfColumns() - 1;
  if (previewShown() && last) {
    // The column with the preview beside it.
    target.setWidth(target.width() + previewView_->minimumWidth());
  } else if (!last) {
    // The column after it comes into view too.
    target.setWidth(target.width() + stripColumnWidth());
  } else if (index > 0 && 2 * stripColumnWidth() <= scrollView_->viewport()->width()) {
    // The last column stands with its parent, not alone before empty room.
    target.setLeft(target.left() - stripColumnWidth());
  }
  scrollToShow(target);
}

// Where the strip places a column: columns have one width and no gaps, so
// the answer holds before the strip's layout has run.
QRect OutlineColumnsController::columnRect(int index) const {
  const int width = stripColumnWidth();
  return QRect(index * width, 0, width, 1);
}

bool OutlineColumnsController::previewShown() const { return previewView_ && !previewView_->isHidden(); }

void OutlineColumnsController::scrollToShow(const QRect& target) {
  if (!scrollView_ || columns_.empty()) return;
  QScrollBar* bar = scrollView_->horizontalScrollBar();
  const int shown = scrollView_->viewport()->width();
  const int column = stripColumnWidth();
  const int content = numberOfColumns() * column + (previewShown() ? previewView_->minimumWidth() : 0);
  const int value = std::min(scrollValueShowing(target, bar->value(), shown, column),
                             leastEdgeShowingEnd(content, shown, column));
  // Empty room after what the strip holds lets it stop at a column edge
  // even where that shows less than a strip's width of columns; it is
  // never as wide as a column.
  const int room = std::max(0, value + shown - content);
  if (room != trailingRoom_->sizeHint().width()) {
    trailingRoom_->changeSize(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    stackView_->invalidate();
    layOutStrip();
  }
  bar->setValue(value);
}

int OutlineColumnsController::scrollValueShowing(const QRect& target, int value, int shown, int column) {
  // The left edges of the columns that show the target whole, from the
  // least to the greatest.
  const int least = (std::max(0, target.right() + 1 - shown) + column - 1) / column * column;
  const int greatest = target.left() / column * column;
  // What does not fit is cut on the right: the first column stays whole.
  if (least > greatest) return target.left();
  // As little movement as the edges allow.
  return std::clamp(value / column * column, least, greatest);
}

int OutlineColumnsController::leastEdgeShowingEnd(int content, int shown, int column) {
  return (std::max(0, content - shown) + column - 1) / column * column;
}

void OutlineColumnsController::layOutStrip() {
  // Columns may have just come or gone: they take their places, and the
  // strip its width and scroll range, before it is moved.
  stackView_->activate();
  QCoreApplication::sendPostedEvents(documentView_, QEvent::LayoutRequest);
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(scrollView_, &request);
}

// ---------------------------------------------------------------- Scan and menu

void OutlineColumnsController::updateDuringTheScanWithItem(const DiagramObject& root) {
  if (!isVisible() || root.item() != rootItem_) return;
  for (OutlineListConrtoller* column : std::vector<OutlineListConrtoller*>(columns_)) {
    // Each column refreshes the folder it shows.
    if (column->item()) column->updateDuringTheScanWithItem(column->item());
  }
}

int64_t OutlineColumnsController::countOfUnscannedFiles() const {
  return rootVC_ ? rootVC_->countOfUnscannedFiles() : 0;
}

int64_t OutlineColumnsController::countOfUnscannedFolders() const {
  return rootVC_ ? rootVC_->countOfUnscannedFolders() : 0;
}

bool OutlineColumnsController::canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) {
  OutlineListConrtoller* column = activeColumn();
  return column && column->canPerformMainMenuAction(action, menuItem);
}

void OutlineColumnsController::performMainMenuAction(MainMenuAction action) {
  if (OutlineListConrtoller* column = activeColumn()) column->performMainMenuAction(action);
}
