#include "lists/BiggestFilesViewController.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "appstyle/StyledLineLabel.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "lists/BiggestFilesDiagram.h"
#include "lists/BiggestFilesModel.h"
#include "lists/BiggestTableView.h"
#include "lists/FileCellView.h"
#include "lists/FileContextMenuContoller.h"
#include "lists/FileTypeCache.h"
#include "lists/ListMetrics.h"
#include "lists/ListProxyController.h"
#include "lists/ListsCollection.h"
#include "lists/ListsWarmUp.h"
#include "lists/SelectionPreview.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "lists/ZVPreviewItem.h"
#include "runtime/BackgroundWork.h"
#include "runtime/MainThread.h"
#include "scan/BiggestFilesController.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScanningInfoObserver.h"

BiggestFilesViewController::BiggestFilesViewController(QWidget* parent)
    : QWidget(parent),
      scan_(BiggestFilesController::create()),
      menuController_(std::make_unique<FileContextMenuContoller>()),
      model_(new BiggestFilesModel(this)),
      tableView_(new BiggestTableView),
      cellView_(new FileCellView(this)),
      previewContainer_(new QWidget(this)),
      emptyLabel_(new StyledLineLabel(this)) {
  // Aliases the controller without owning it: expires when it goes.
  self_ = std::shared_ptr<BiggestFilesViewController>(std::make_shared<char>(), this);
  scan_->setTableHook(std::weak_ptr<BiggestFilesTableHook>(self_));
  ListsWarmUp::start();

  tableView_->setModel(model_);
  tableView_->setItemDelegate(cellView_);
  tableView_->setListener(this);
  tableView_->setFTController(this);
  tableView_->viewport()->installEventFilter(this);
  cellView_->setListener(this);
  cellView_->setRowSource([this](const QModelIndex& index) {
    return FileCellView::Row{model_->item(index.row()), isDisplayScanning()};
  });
  const auto forgetSelectedRow = [this] { selectedRowCache_ = kSelectedRowUnknown; };
  connect(tableView_->selectionModel(), &QItemSelectionModel::currentChanged, this, forgetSelectedRow);
  connect(model_, &QAbstractItemModel::modelReset, this, forgetSelectedRow);
  connect(tableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, forgetSelectedRow] {
    forgetSelectedRow();
    tableViewSelectionDidChange();
  });

  menuController_->setListener(std::weak_ptr<FileContextMenuContollerListener>(self_));
  menuController_->setScanningState([this] { return scanningState_ ? static_cast<int>(scanningState_->state()) : 0; });
  tableView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tableView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    clickedRow_ = rowAt(point);
    menuController_->menu()->popup(tableView_->viewport()->mapToGlobal(point));
  });

  radialTimer_.setSingleShot(true);
  radialTimer_.setInterval(0);
  connect(&radialTimer_, &QTimer::timeout, this, [this] { setSelectionOnRadial(); });

  new QHBoxLayout(previewContainer_);
  previewContainer_->layout()->setContentsMargins(0, 0, 0, 0);
  auto* tableBox = new QWidget(this);
  auto* tableLayout = new QGridLayout(tableBox);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  tableLayout->addWidget(tableView_, 0, 0);
  tableLayout->addWidget(emptyLabel_, 0, 0, Qt::AlignCenter);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tableBox, 1);
  layout->addWidget(previewContainer_);
  previewContainer_->setFixedWidth(ListMetrics::previewWidthInPane(width(), ListMetrics::biggestListMinimumWidth()));

  model_->setList(nullptr);
  updateEmptyLabel();
  emptyLabel_->setVisible(true);
}

void BiggestFilesViewController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  previewContainer_->setFixedWidth(ListMetrics::previewWidthInPane(width(), ListMetrics::biggestListMinimumWidth()));
}

BiggestFilesViewController::~BiggestFilesViewController() {
  CleanDisplayFiles();
  scan_->CleanScanningFiles();
  if (scanningState_) scanningState_->remove(this);
}

// ---------------------------------------------------------------- Wiring

void BiggestFilesViewController::setRadialController(std::weak_ptr<BiggestFilesDiagram> diagram) {
  radialController_ = diagram;
  menuController_->setRadialController(std::weak_ptr<FileContextMenuDiagram>(diagram.lock()));
}

void BiggestFilesViewController::setDoCollectionController(std::weak_ptr<ListsCollection> collection) {
  doCollectionController_ = collection;
  menuController_->setDoCollection(std::move(collection));
}

void BiggestFilesViewController::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
  if (scanningState_) scanningState_->remove(this);
  scanningState_ = std::move(observer);
  if (scanningState_) scanningState_->add(std::shared_ptr<ScanningStateObserverListener>(self_));
  updateEmptyLabel();
}

void BiggestFilesViewController::scanningStateChanged(ScanningInfoObserver&) { updateEmptyLabel(); }

void BiggestFilesViewController::tellListProxy() {
  if (listProxyController_) listProxyController_->tableViewSelectionDidChange();
}

// ---------------------------------------------------------------- The lists

FolderSystemItem* BiggestFilesViewController::displayRoot() const {
  return static_cast<FolderSystemItem*>(displayRoot_.get());
}

const BiggestFilesViewController::List& BiggestFilesViewController::displayFiles() const {
  static const List none;
  return displayFiles_ ? *displayFiles_ : none;
}

bool BiggestFilesViewController::isDisplayScanning() const {
  return displayRoot_ && displayRoot_.get() == scan_->scanningRoot();
}

bool BiggestFilesViewController::isViewInWindow() const { return isVisible(); }

// The twin of the scan object's CleanScanningFiles: a list both roots share
// stays intact for the scan.
void BiggestFilesViewController::CleanDisplayFiles() {
  FolderSystemItem* scanning = scan_->scanningRoot();
  if (displayFiles_ && scanning && scanning != displayRoot_.get()) displayFiles_->clear();
  displayFiles_.reset();
  displayRoot_ = ItemRef();
  scan_->setDisplayRoot(nullptr);
}

void BiggestFilesViewController::fillDisplayFiles(FolderSystemItem* root) {
  if (!displayFiles_) displayFiles_ = std::make_shared<List>();
  displayFiles_->clear();
  root->fillBiggestFilesArray(*displayFiles_);
}

void BiggestFilesViewController::updateWithItem(FolderSystemItem* root) {
  // A rescan shows the new tree of the folder the user was looking at.
  scrollPlace_.willShow(root ? root->getFullPath() : QByteArray(), *tableView_);
  if (root && root == displayRoot_.get()) {
    if (root == scan_->scanningRoot()) return;
    fillDisplayFiles(root);
    model_->setList(displayFiles_);
    reloadTableWithSaveSelection(true);
    return;
  }
  if (!root && !displayRoot_) return;
  CleanDisplayFiles();
  if (root) {
    displayRoot_ = ItemRef(root);
    scan_->setDisplayRoot(root);
    if (root == scan_->scanningRoot()) {
      displayFiles_ = scan_->scanningList();
    } else {
      fillDisplayFiles(root);
    }
  }
  model_->setList(displayFiles_);
  selectionStateSaver_.reset();
  reloadTableWithSaveSelection(false);
}

// ---------------------------------------------------------------- Reloading

void BiggestFilesViewController::reloadTableWithSaveSelection(bool keep) {
  saveSelectedIndexes_ = selectedRowIndexes();
  const int scrolled = tableView_->verticalScrollBar()->value();
  const int oldCount = model_->rowCount();
  model_->reloadData();
  settleTableLayout();
  tableView_->selectionModel()->clearSelection();
  tableView_->viewport()->update();
  updateHilitedItem();
  const int newCount = model_->rowCount();

  const int anchorRow = model_->rowOf(mpselBeforeUpdate_);
  if (mpselBeforeUpdate_ && anchorRow >= 0) {
    // The row below the item that was above the selection; the anchor on
    // the last row has no row below it, so the last row is taken.
    selectRows({std::min(anchorRow + 1, newCount - 1)});
  } else if (keep && !saveSelectedIndexes_.empty() && newCount >= 1) {
    std::vector<int> rows;
    for (int row : saveSelectedIndexes_) {
      if (row < newCount) rows.push_back(row);
    }
    const bool kept = !rows.empty();
    if (!kept) rows.push_back(newCount - 1);
    selectRows(rows);
    // Putting the same rows back scrolls to the last of them; the list stays
    // where the user scrolled it instead.
    if (kept) tableView_->verticalScrollBar()->setValue(scrolled);
  }
  mpselBeforeUpdate_ = nullptr;
  if (!keep || (oldCount >= 1 && newCount == 0)) {
    tellListProxy();
    updatePreview();
  } else if (previewShowsOtherThanSelection()) {
    // An item the preview showed has left the list (removed, moved): the
    // preview follows the selection that took its place.
    updatePreview();
  }
  emptyLabel_->setVisible(displayFiles().empty());
  scrollPlace_.restore(*tableView_);
}

// The table lays its rows out at its next paint, and a scroll bar that the
// new rows bring (or take) shows at a later turn of the event loop: the
// refresh would paint every row at the old width, then again at the new one.
// Laid out here, the one paint that follows is at the final width, the one
// the rows were drawn ahead at.
void BiggestFilesViewController::settleTableLayout() {
  if (!tableView_->isVisible()) return;
  tableView_->doItemsLayout();
  QEvent layout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(tableView_, &layout);
}

void BiggestFilesViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A scan's list grows without reloads while the table is off screen
  // (the refreshes wait for it to be on screen), and a scan that has
  // found everything sends no further refresh: catch up now.
  if (model_->rowCount() != model_->listSize()) reloadTableWithSaveSelection(true);
}

void BiggestFilesViewController::prepareDuringScan(std::function<void()> refresh) {
  QStringList names = unmatchedNamesInView();
  if (names.isEmpty()) {
    prepareLinesInView();
    return refresh();
  }
  // Rows that arrive while the pool matches their types are drawn once it
  // is done, before the refresh is queued.
  auto drawThenRefresh = [weak = weakSelf(), refresh = std::move(refresh)] {
    if (auto self = weak.lock()) self->prepareLinesInView();
    refresh();
  };
  BackgroundWork::startWithinApplication([names = std::move(names), next = std::move(drawThenRefresh)]() mutable {
    FileTypeCache::shared().resolve(names);
    MainThread::dispatchAsync(std::move(next));
  });
}

// The rows the viewport shows from its top row down, read from the list
// itself: the table has not been reloaded with its new rows yet.
std::pair<int, int> BiggestFilesViewController::rowsInView() const {
  const int top = std::max(0, tableView_->indexAt(QPoint(0, 0)).row());
  const int inView = tableView_->viewport()->height() / FileCellView::kRowHeight + 2;
  return {top, std::min<int>(static_cast<int>(displayFiles().size()), top + inView)};
}

// Shaping and drawing a long folder line is most of a new row's paint: done
// here, the refresh that follows finds the rows' lines drawn. Glyph runs hold
// the font engines of the thread that shaped them, so this cannot go to the
// pool.
void BiggestFilesViewController::prepareLinesInView() const {
  const List& files = displayFiles();
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, columnWidthAfterReload(), FileCellView::kRowHeight);
  option.palette = tableView_->palette();
  const auto [top, end] = rowsInView();
  for (int row = top; row < end; ++row) {
    cellView_->prepareRow(*files[static_cast<size_t>(row)], option, *tableView_->viewport());
  }
}

// The list's first rows that overflow the table bring its scroll bar, which
// narrows the column: the rows are drawn ahead at the width they will have.
int BiggestFilesViewController::columnWidthAfterReload() const {
  const QScrollBar* bar = tableView_->verticalScrollBar();
  const bool overflows = static_cast<int>(displayFiles().size()) * FileCellView::kRowHeight > tableView_->viewport()->height();
  const bool barComes = overflows && !bar->isVisible() && tableView_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  return tableView_->columnWidth(0) - (barComes ? tableView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0);
}

QStringList BiggestFilesViewController::unmatchedNamesInView() const {
  const List& files = displayFiles();
  const auto [top, end] = rowsInView();
  QStringList names;
  for (int row = top; row < end; ++row) {
    const std::optional<QString> name = ZVPreviewItem::iconTypeFileName(*files[static_cast<size_t>(row)]);
    if (name && !FileTypeCache::shared().knows(*name)) names.append(*name);
  }
  return names;
}

void BiggestFilesViewController::willInsertDuringScan() {
  if (mpselBeforeUpdate_) return;
  const int row = selectedRow();
  if (row >= 1 && row < model_->listSize()) mpselBeforeUpdate_ = model_->item(row - 1);
}

// ---------------------------------------------------------------- Selection

std::vector<int> BiggestFilesViewController::selectedRowIndexes() const { return tableView_->selectedRowIndexes(); }

int BiggestFilesViewController::selectedRow() const {
  if (selectedRowCache_ == kSelectedRowUnknown) selectedRowCache_ = tableView_->selectedRow();
  return selectedRowCache_;
}

void BiggestFilesViewController::selectRows(const std::vector<int>& rows) {
  QItemSelection selection;
  for (int row : rows) selection.select(model_->index(row, 0), model_->index(row, 0));
  QItemSelectionModel* model = tableView_->selectionModel();
  model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (!rows.empty()) model->setCurrentIndex(model_->index(rows.back(), 0), QItemSelectionModel::NoUpdate);
}

bool BiggestFilesViewController::hasSelectedItems() const { return tableView_->selectionModel()->hasSelection(); }

bool BiggestFilesViewController::hasItems() const { return !displayFiles().empty(); }

void BiggestFilesViewController::setViewNeedsDisplay(bool needsDisplay) {
  if (needsDisplay) tableView_->viewport()->update();
}

std::vector<FileSystemItem*> BiggestFilesViewController::itemsOfRows(const std::vector<int>& rows) const {
  std::vector<FileSystemItem*> items;
  items.reserve(rows.size());
  for (int row : rows) {
    if (FileSystemItem* item = model_->item(row)) items.push_back(item);
  }
  return items;
}

std::optional<BiggestFilesViewController::List> BiggestFilesViewController::getSelectedItemsToCollection() const {
  const std::vector<int> rows = selectedRowIndexes();
  if (rows.empty()) return std::nullopt;
  List items;
  for (FileSystemItem* item : itemsOfRows(rows)) {
    if (!item->isHidden() && !item->isTopHiddenFlag() && !item->isParentCollected()) items.push_back(item);
  }
  return items;
}

void BiggestFilesViewController::tableViewSelectionDidChange() {
  tellListProxy();
  bSelectionChanging_ = false;
  radialTimer_.start();
  if (!tableView_->selectionModel()->hasSelection()) updatePreview();
}

void BiggestFilesViewController::didBecomeVisible(bool visible) {
  if (visible) {
    if (tableView_->window()) tableView_->setFocus(Qt::OtherFocusReason);
    if (selectedRow() < 0 && model_->rowCount() > 0) selectRows({0});
  }
  setSelectionOnRadial();
}

void BiggestFilesViewController::setSelectionOnRadial() {
  radialTimer_.stop();
  const std::vector<int> rows = selectedRowIndexes();
  if (auto radial = diagram()) {
    std::vector<FileSystemItem*> items;
    for (FileSystemItem* item : itemsOfRows(rows)) {
      if (!item->isHidden()) items.push_back(item);
    }
    radial->selectItems(items, scan_.get());
    if (FileSystemItem* item = model_->item(selectedRow())) radial->openQuickLookInFinderIfVisible(item);
  }
  updatePreview();
}

void BiggestFilesViewController::updatePreview() {
  if (!parentWidget()) return;
  if (!previewVC_ && previewFactory_) previewVC_ = previewFactory_();
  if (!previewVC_) return;
  QWidget* view = previewVC_->view();
  if (!model_->item(selectedRow())) {
    previewedItems_.clear();
    if (view && view->parentWidget() == previewContainer_) {
      previewContainer_->layout()->removeWidget(view);
      view->hide();
      view->setParent(nullptr);
    }
    return;
  }
  if (view && view->parentWidget() != previewContainer_) {
    previewContainer_->layout()->addWidget(view);
    view->show();
  }
  const std::vector<FileSystemItem*> items =
      itemsOfRows(selectionStateSaver_.updateWithSelectedRowIndexes(selectedRowIndexes()));
  previewedItems_.assign(items.begin(), items.end());
  previewVC_->configureWithItems(items);
}

bool BiggestFilesViewController::previewShowsOtherThanSelection() const {
  if (!previewVC_) return false;
  std::vector<const FileSystemItem*> shown = previewedItems_;
  const std::vector<FileSystemItem*> rows = itemsOfRows(selectedRowIndexes());
  std::vector<const FileSystemItem*> selected(rows.begin(), rows.end());
  std::sort(shown.begin(), shown.end());
  std::sort(selected.begin(), selected.end());
  return shown != selected;
}

// ---------------------------------------------------------------- Label and hover

void BiggestFilesViewController::updateEmptyLabel() {
  const bool scanning = scanningState_ && scanningState_->state() == ScanningStateObserverState::scanningSelectedRoot;
  const QString text = scanning ? VolumeContentContainerLocalizable::scanningFolderLabel()
                                : VolumeContentContainerLocalizable::emptyFolderLabel();
  static const auto styler =
      TextStyleApplierGenerator::generator(FigmaColor::text_caption1_92percents, FigmaTextStyle::style24);
  emptyLabel_->setAttributedStringValue(styler->convert(text));
}

void BiggestFilesViewController::setHiliteOnRadial(BiggestTableView&) { updateHilitedItem(); }

void BiggestFilesViewController::updateHilitedItem() { setHilitedItem(model_->item(tableView_->getHilitedRow())); }

void BiggestFilesViewController::setHilitedItem(FileSystemItem* item) {
  if (item == hilitedItem_) return;
  hilitedItem_ = item;
  if (auto radial = diagram()) radial->setHiliteOnRadial(item);
}
