/*
 * Runs one column of a folder browser: it fills an outline view with a folder's rows, keeps
 * selection and scroll position through rebuilds, and passes selection, highlight and scan state
 * on to a listener, a diagram and the cell. New content arrives through show; reloads that keep
 * the selection go through reloadKeepingSelection, which finds the selected items again in the new
 * rows. A user's selection change goes at once to the list proxy and then, through a zero-delay
 * timer, to the listener in pick order. ignoreChangeSelectionNotification_ separates such changes
 * from the column's own, and columnAvailability_ decides which rows are enabled.
 */
#include "lists/OutlineListConrtoller.h"

#include <QEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>
#include <QTextCharFormat>
#include <algorithm>
#include <chrono>

#include "appstyle/AttributedStringLayout.h"
#include "appstyle/MultilineWordWrapTextField.h"
#include "appstyle/StyledLineLabel.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "foundation/RateDialog.h"
#include "lists/FileContextMenuContoller.h"
#include "lists/FileContextMenuDiagram.h"
#include "lists/FolderContentStructureImpl.h"
#include "lists/FolderOutlineView.h"
#include "lists/ListProxyController.h"
#include "lists/ListsServices.h"
#include "lists/OutlineFileCellView.h"
#include "lists/OutlineListControllerListener.h"
#include "lists/QDGuidedScrollView.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "scan/FileSystemItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/ScanningInfoObserver.h"
#include "uikit/TableViewCells.h"

namespace {

// Seconds from the steady clock, which setting the system time does not move; only the difference
// between two readings means anything. It serves when the constructor is given no clock.
double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sets the flag for the duration of one change the column makes, so that
// the notices Qt sends synchronously during it are swallowed.
class SelectionNoticeSuppression {
 public:
  // The flag ends up false, not back at its earlier value, so an inner guard also ends the outer
  // one: in reloadKeepingSelection nothing after the call to selectRows is suppressed.
  SelectionNoticeSuppression(bool& flag, bool ignore) : flag_(flag) { flag_ = ignore; }
  ~SelectionNoticeSuppression() { flag_ = false; }
  SelectionNoticeSuppression(const SelectionNoticeSuppression&) = delete;
  SelectionNoticeSuppression& operator=(const SelectionNoticeSuppression&) = delete;

 private:
  bool& flag_;
};

}  // namespace

OutlineListConrtoller::OutlineListConrtoller(QWidget* parent, Clock clock)
    : QWidget(parent),
      clock_(clock ? std::move(clock) : Clock(monotonicSeconds)),
      displayStructure_(std::make_shared<FolderContentStructureImpl>()),
      model_(new OutlineListModel(displayStructure_, this)),
      scrollView_(new QDGuidedScrollView(this)),
      outlineView_(new FolderOutlineView),
      emptyFolderLabel_(new StyledLineLabel(this)),
      notReadLabel_(new MultilineWordWrapTextField(this)),
      menuController_(std::make_unique<FileContextMenuContoller>()) {
  // Both times start at the column's creation, so updateDuringTheScanWithItem does nothing until
  // more than kScanRefreshInterval has passed since then.
  doubleActionTime_ = clock_();
  lastUpdate_ = doubleActionTime_;
  // Aliases the column without owning it: expires when the column goes.
  self_ = std::shared_ptr<OutlineListConrtoller>(std::make_shared<char>(), this);

  // The model goes in first: setModel gives the view a new selection model, and the
  // selectionChanged connection below has to be made on that one.
  outlineView_->setModel(model_);
  outlineView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  outlineView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  outlineView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  outlineView_->setDragEnabled(false);  // the column starts its own drags
  // The column scrolls only vertically; a sideways gesture moves the strip.
  scrollView_->setScrollDirection(ScrollDirection::vertical);
  scrollView_->setDocumentView(outlineView_);
  // Every row is drawn by the registered cell, whose size hint fixes the
  // row height (uniform rows: the outline never measures a second row).
  TableViewCells::registerCellNibs(*outlineView_, {&OutlineFileCellView::staticMetaObject});
  cellView_ = TableViewCells::makeView<OutlineFileCellView>(*outlineView_);
  if (cellView_) {
    outlineView_->setItemDelegate(cellView_);
    cellView_->setListener(this);
    // The cell asks for its row each time it is configured, so it sees the model's present rows
    // and the present availability without being told of a reload.
    cellView_->setRowSource([this](const QModelIndex& index) {
      OutlineListItem* row = model_->rowItem(index.row());
      return OutlineFileCellView::Row{row, isRowEnabled(row)};
    });
  }
  // Shared by the cells of all columns; each new column sets it again to the same action.
  OutlineFileCellView::setShowPreferences([] { ListsServices::shared().showPreferences(); });
  outlineView_->setRowViewMode([this](const QModelIndex& index) { return rowViewMode(index); });
  outlineView_->setListener(this);
  outlineView_->viewport()->installEventFilter(this);
  connect(outlineView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { outlineViewSelectionDidChange(); });
  connect(outlineView_, &QAbstractItemView::doubleClicked, this, [this] { performDoubleAction(); });

  // The weak pointer expires with the column, but a strong one locked from it does not keep the
  // column alive and must not be held beyond a call.
  menuController_->setListener(std::weak_ptr<FileContextMenuContollerListener>(self_));
  // Handed over as a function, so the menu controller can ask for the state of whichever observer
  // is set at that moment.
  menuController_->setScanningState([this] { return static_cast<int>(scanningState()); });
  outlineView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(outlineView_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& viewportPoint) { openContextMenu(viewportPoint); });

  // With no interval and a single shot, the report runs once control is back in the event loop.
  // Several selection changes made before that restart the timer and end in one report.
  selectionReportTimer_.setSingleShot(true);
  selectionReportTimer_.setInterval(0);
  connect(&selectionReportTimer_, &QTimer::timeout, this, [this] { reportSelection(); });

  // The scroll view and both labels share grid cell 0, 0, so a label lies over the area of the
  // rows. notReadLabel_ fills that whole area and therefore lets mouse events through to what is
  // beneath.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollView_, 0, 0);
  layout->addWidget(emptyFolderLabel_, 0, 0, Qt::AlignCenter);
  emptyFolderLabel_->hide();
  // A longer text, wrapped across the column.
  notReadLabel_->setAlignment(Qt::AlignCenter);
  notReadLabel_->setContentsMargins(kNotReadLabelMargin, 0, kNotReadLabelMargin, 0);
  notReadLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(notReadLabel_, 0, 0);
  notReadLabel_->hide();
  updateEmptyFolderLabel();
}

OutlineListConrtoller::~OutlineListConrtoller() {
  // The observer is shared and can outlive the column, so the column takes itself off it here.
  if (scanningState_) scanningState_->remove(this);
}

// ---------------------------------------------------------------- Wiring

void OutlineListConrtoller::setRadialController(std::weak_ptr<FileContextMenuDiagram> diagram) {
  // Kept here for the hover highlight and handed on to the menu controller. The copy comes first,
  // since the move leaves diagram empty.
  radialController_ = diagram;
  menuController_->setRadialController(std::move(diagram));
}

void OutlineListConrtoller::setCollection(std::weak_ptr<ListsCollection> collection) {
  collection_ = collection;
  menuController_->setDoCollection(std::move(collection));
}

// Takes the column off the old observer before adding it to the new one, then gives cell and label
// the present state without waiting for a notice. A null observer counts as notScanning. The rows
// are not reloaded here.
void OutlineListConrtoller::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
  if (scanningState_) scanningState_->remove(this);
  scanningState_ = std::move(observer);
  if (scanningState_) scanningState_->add(std::shared_ptr<ScanningStateObserverListener>(self_));
  if (cellView_) cellView_->setScanningState(scanningState());
  updateEmptyFolderLabel();
}

ScanningStateObserverState OutlineListConrtoller::scanningState() const {
  return scanningState_ ? scanningState_->state() : ScanningStateObserverState::notScanning;
}

void OutlineListConrtoller::scanningStateChanged() {
  // The cell takes the state before the rows draw again.
  if (cellView_) cellView_->setScanningState(scanningState());
  // The cell's setter changes only its flags, so the rows are reloaded for the new state to show.
  reload(true);
  updateEmptyFolderLabel();
}

void OutlineListConrtoller::scanningStateChanged(ScanningInfoObserver&) { scanningStateChanged(); }

// Links both directions in one call. Null clears this column's link and leaves the former
// neighbour's prevColumn_ as it was.
void OutlineListConrtoller::linkNextColumn(OutlineListConrtoller* next) {
  nextColumn_ = next;
  if (next) next->prevColumn_ = this;
}

// ---------------------------------------------------------------- Showing

void OutlineListConrtoller::applyColumnAvailability(ColumnAvailability availability) {
  // isRowEnabled and rowViewMode read this value when rows are drawn, so it is stored before any
  // rebuild. Mouse handling and the menu follow isAvailable, which speaks for the column as a
  // whole. Reloading the rows is left to the caller.
  columnAvailability_ = availability;
  const bool available = availability.isAvailable();
  outlineView_->setIgnoreMouseEvents(!available);
  menuController_->setIsSourceEnable(available);
}

bool OutlineListConrtoller::isRowEnabled(const OutlineListItem* row) const {
  return columnAvailability_.isRowEnabled(row ? row->systemItem() : nullptr);
}

OutlineListRowView::Mode OutlineListConrtoller::rowViewMode(const QModelIndex& index) const {
  using Mode = OutlineListRowView::Mode;
  switch (columnAvailability_.kind()) {
    case ColumnAvailability::Case::available:
      return Mode::common;
    case ColumnAvailability::Case::disabled:
      return Mode::disabled;
    // Here the rows differ among themselves: enabled ones are focused and the rest disabled,
    // judged by the same test that gives the cell its isEnabled.
    case ColumnAvailability::Case::containsRoot:
      return isRowEnabled(model_->rowItem(index.row())) ? Mode::focused : Mode::disabled;
  }
  return Mode::common;
}

// The order of steps matters: the old folder is compared before item_ is replaced, the scroll
// place is told of the new folder while the old rows still stand, the availability is in force
// before the rebuild, and the scroll is restored last, once the new rows exist.
void OutlineListConrtoller::show(std::shared_ptr<VolumeFolderProtocol> folder, ColumnAvailability availability,
                                 bool keepSelection) {
  // Compared by object, not by path: a rescan that brings a new object for the same folder also
  // drops the pick order.
  if (!folder || folder.get() != item_.get()) selectionOrderSaver_.reset();
  // A rescan shows the new tree of the folder the user was looking at.
  scrollPlace_.willShow(folder ? folder->getFullPath() : QByteArray(), *outlineView_);
  applyColumnAvailability(availability);
  item_ = std::move(folder);
  const int rowsBefore = model_->rowCount();
  // Reads item_ when it runs, so it has to run after the assignment above.
  const auto rebuild = [this] { model_->updateWith(item_); };
  if (keepSelection) {
    reloadKeepingSelection(rebuild);
  } else {
    // The selection is not put back in this branch and notices sent meanwhile are swallowed;
    // tellListProxy below makes up for them.
    SelectionNoticeSuppression suppress(ignoreChangeSelectionNotification_, true);
    rebuild();
    updateHighlightedSystemItem();
  }
  const int rowsAfter = model_->rowCount();
  showEmptyFolderLabel(rowsAfter == 0);
  // With the selection kept, the proxy is told here only when an empty column gets its first rows:
  // going from 0 to 12 counts, from 12 to 15 does not. Without it the proxy is told each time.
  if ((rowsAfter > 0 && rowsBefore == 0) || !keepSelection) tellListProxy();
  // Reported directly, since notices during the rebuild may have been swallowed. It happens
  // whether or not a row was selected before.
  if (rowsBefore >= 1 && rowsAfter == 0) {
    if (auto listener = listener_.lock()) listener->outlineListControllerDidChangeSelection(*this, {});
  }
  scrollPlace_.restore(*outlineView_);
}

// An equal value returns early and spares a reload. Otherwise the rows are reloaded although their
// items are the same, because their enabled state and mode come from the availability.
void OutlineListConrtoller::updateColumnAvailability(ColumnAvailability availability) {
  if (availability == columnAvailability_) return;
  applyColumnAvailability(availability);
  reloadKeepingSelection([this] { model_->reloadData(); });
}

void OutlineListConrtoller::updateDuringTheScanWithItem(std::shared_ptr<VolumeFolderProtocol> folder) {
  // Limits how often a running scan rebuilds the rows. A call within the interval is dropped, not
  // queued, so its folder shows only with a later call.
  if (secondsSince(lastUpdate_) <= kScanRefreshInterval) return;
  show(std::move(folder), ColumnAvailability::available(), true);
  // A folder that stays empty is looked at again on the next call.
  if (hasRows()) lastUpdate_ = clock_();
}

void OutlineListConrtoller::reload(bool keepSelection) {
  if (keepSelection) {
    reloadKeepingSelection([this] { model_->reloadData(); });
  } else {
    reloadData();
  }
  scrollPlace_.restore(*outlineView_);
}

void OutlineListConrtoller::reloadData() {
  // A reset drops the selection without a notice.
  SelectionNoticeSuppression suppress(ignoreChangeSelectionNotification_, true);
  model_->reloadData();
  // highlightedRow_ can stand for another item after the reload, so the item is looked up again.
  updateHighlightedSystemItem();
}

// Runs reloadRows between noting the selected items and selecting them again at their new rows. If
// at least one of them survives, this is silent; if all are gone while rows remain, another row is
// selected and reported.
void OutlineListConrtoller::reloadKeepingSelection(const std::function<void()>& reloadRows) {
  // The selected row objects, held so that a rebuild that drops them
  // cannot free them before they are looked for.
  std::vector<std::shared_ptr<OutlineListItem>> selected;
  const std::vector<int> selectedRows = selectedRowIndexes();
  selected.reserve(selectedRows.size());
  for (int row : selectedRows) selected.push_back(displayStructure_->child(nullptr, row));

  SelectionNoticeSuppression suppress(ignoreChangeSelectionNotification_, !selectedRows.empty());
  // Putting the same selection back scrolls to its last row; the rows
  // stay where the user scrolled them instead.
  const int scrolled = outlineView_->verticalScrollBar()->value();
  reloadRows();
  updateHighlightedSystemItem();
  if (selectedRows.empty()) return;

  std::vector<const OutlineListItem*> objects;
  objects.reserve(selected.size());
  for (const auto& object : selected) objects.push_back(object.get());
  // The result lines up with selectedRows position by position, with -1 for an item that is gone.
  // Rows 2, 5, 7 become 3, -1, 7 when a row is inserted at the top and the item of row 5 is
  // removed. renumber needs these pairs, so it runs before the -1 entries are erased and the rest
  // is sorted.
  std::vector<int> rows = model_->rowsForItems(objects, selectedRows);
  // The pick order follows its items to their new rows.
  selectionOrderSaver_.renumber(selectedRows, rows);
  std::erase(rows, -1);
  std::sort(rows.begin(), rows.end());
  const int count = model_->rowCount();
  // All selected items are gone but rows remain: the last old position is selected, or the last
  // row if the column is now shorter. With rows 4 and 5 selected and 5 rows left, min(5, 4) gives
  // row 4. If no rows remain, the selection is just cleared.
  const bool moved = rows.empty() && count > 0;
  if (moved) rows = {std::min(selectedRows.back(), count - 1)};
  selectRows(rows, true);
  // selectRows was silent, yet a different item is now selected, so proxy and listener are told
  // here. The return also skips resetting the scroll position, which could move the new row out of
  // sight.
  if (moved) {
    tellListProxy();
    scheduleSelectionReport();
    return;
  }
  outlineView_->verticalScrollBar()->setValue(scrolled);
}

void OutlineListConrtoller::reloadRowKeepingSelection(int row) {
  reloadKeepingSelection([this, row] { model_->reloadRow(row); });
}

// ---------------------------------------------------------------- Selection

std::vector<int> OutlineListConrtoller::selectedRowIndexes() const { return outlineView_->selectedRowIndexes(); }

int OutlineListConrtoller::selectedRow() const { return outlineView_->selectedRow(); }

bool OutlineListConrtoller::hasSelection() const { return outlineView_->selectionModel()->hasSelection(); }

bool OutlineListConrtoller::hasRows() const { return model_->rowCount() > 0; }

int OutlineListConrtoller::countOfUnscannedFolders() const { return displayStructure_->countOfUnscannedFolders(); }

int OutlineListConrtoller::countOfUnscannedFiles() const { return displayStructure_->countOfUnscannedFiles(); }

// Replaces the selection. The rows must ascend without repeats, because runs are found by
// comparing neighbours and the last entry becomes the current row: 2, 3, 4, 7 gives the ranges 2
// to 4 and 7 to 7. An empty list clears the selection. With ignore true,
// outlineViewSelectionDidChange passes the change over.
void OutlineListConrtoller::selectRows(const std::vector<int>& rows, bool ignore) {
  // Consecutive rows go in as one range, so selecting a whole folder costs
  // one range, not one per row.
  QItemSelection selection;
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    selection.select(model_->index(rows[i], 0), model_->index(rows[j], 0));
    i = j + 1;
  }
  SelectionNoticeSuppression suppress(ignoreChangeSelectionNotification_, ignore);
  QItemSelectionModel* model = outlineView_->selectionModel();
  model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // NoUpdate moves the current row without touching the selection just made; a flag such as
  // ClearAndSelect would reduce it to that one row.
  if (!rows.empty()) model->setCurrentIndex(model_->index(rows.back(), 0), QItemSelectionModel::NoUpdate);
}

// The proxy hears of each change at once and the listener after the timer, so a burst of changes
// costs one report but as many proxy calls.
void OutlineListConrtoller::outlineViewSelectionDidChange() {
  if (ignoreChangeSelectionNotification_) return;
  tellListProxy();
  scheduleSelectionReport();
}

void OutlineListConrtoller::scheduleSelectionReport() { selectionReportTimer_.start(); }

void OutlineListConrtoller::tellListProxy() {
  if (const auto proxy = listProxyController_.lock()) proxy->tableViewSelectionDidChange();
}

void OutlineListConrtoller::reportSelection() {
  // The saver learns of a user's selection here, not at the notice, so between a change and this
  // report the pick order is still the earlier one. Rows without a system item are left out, so
  // the reported list can be shorter than the selection.
  const std::vector<int>& picked = selectionOrderSaver_.updateWithSelectedRowIndexes(selectedRowIndexes());
  std::vector<FileSystemItem*> items;
  items.reserve(picked.size());
  for (int row : picked) {
    if (OutlineListItem* object = model_->rowItem(row); object && object->systemItem()) {
      items.push_back(object->systemItem());
    }
  }
  if (auto listener = listener_.lock()) listener->outlineListControllerDidChangeSelection(*this, items);
  // An open preview panel follows the selection.
  quickLook(model_->rowItem(selectedRow()), true);
}

// Tells whether selectedItemsInPickOrder would return anything without building its list; the two
// must test rows the same way.
bool OutlineListConrtoller::hasSelectedItemsInPickOrder() const {
  return std::any_of(selectionOrderSaver_.indexesForPreview().begin(), selectionOrderSaver_.indexesForPreview().end(),
                     [this](int row) {
                       const OutlineListItem* object = model_->rowItem(row);
                       return object && object->systemItem();
                     });
}

// Follows the saved order, not the view's live selection, so it is up to date only once a pending
// report has run. selectedSystemItems reads the live selection instead.
std::vector<FileSystemItem*> OutlineListConrtoller::selectedItemsInPickOrder() const {
  std::vector<FileSystemItem*> items;
  items.reserve(selectionOrderSaver_.indexesForPreview().size());
  for (int row : selectionOrderSaver_.indexesForPreview()) {
    if (OutlineListItem* object = model_->rowItem(row); object && object->systemItem()) {
      items.push_back(object->systemItem());
    }
  }
  return items;
}

// Tells two kinds of nothing apart: nullopt when no row is selected, an empty list when rows are
// selected but none qualifies, as with two hidden files while hidden files may not be removed.
// With onlyRemovable, items whose parent is collected are dropped too, whatever the setting for
// hidden files.
std::optional<std::vector<FileSystemItem*>> OutlineListConrtoller::selectedSystemItems(bool onlyRemovable) const {
  const std::vector<int> rows = selectedRowIndexes();
  if (rows.empty()) return std::nullopt;
  const bool hiddenRemovable = !onlyRemovable || RateDialog::allowRemovingHiddenFiles();
  std::vector<FileSystemItem*> items;
  items.reserve(rows.size());
  for (int row : rows) {
    OutlineListItem* object = model_->rowItem(row);
    FileSystemItem* item = object ? object->systemItem() : nullptr;
    if (!item) continue;
    if (onlyRemovable) {
      if (!hiddenRemovable && (item->isHidden() || item->isTopHiddenFlag())) continue;
      if (item->isParentCollected()) continue;
    }
    items.push_back(item);
  }
  return items;
}

// The counterpart of showRowFirst, which takes such a path. There is no value when row 0 is at the
// top, since the view is then not scrolled past any row, nor when no row lies there.
std::optional<QByteArray> OutlineListConrtoller::firstVisibleRowPath() const {
  const QModelIndex first = outlineView_->indexAt(QPoint(0, 0));
  if (!first.isValid() || first.row() == 0) return std::nullopt;
  const OutlineListItem* row = model_->rowItem(first.row());
  const FileSystemItem* item = row ? row->systemItem() : nullptr;
  if (!item) return std::nullopt;
  return item->getFullPath();
}

// Finds the row by path, so a path noted before a rebuild still works when the row objects are
// new. If no row has it, the view stays where it is and the result is false.
bool OutlineListConrtoller::showRowFirst(const QByteArray& path) {
  for (int row = 0; row < model_->rowCount(); ++row) {
    const OutlineListItem* rowItem = model_->rowItem(row);
    const FileSystemItem* item = rowItem ? rowItem->systemItem() : nullptr;
    if (!item || item->getFullPath() != path) continue;
    // The scroll range follows the rows only once they are laid out.
    outlineView_->doItemsLayout();
    outlineView_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
    return true;
  }
  return false;
}

// Items that have no row here are passed over. The shared pointers in found keep the row objects
// alive while objects points at them.
void OutlineListConrtoller::select(const std::vector<FileSystemItem*>& items) {
  const std::vector<std::shared_ptr<OutlineListItem>> found = displayStructure_->displayItems(items);
  std::vector<const OutlineListItem*> objects;
  objects.reserve(found.size());
  for (const auto& object : found) objects.push_back(object.get());
  std::vector<int> rows = model_->rowsForItems(objects);
  std::erase(rows, -1);
  // Done before sorting, so the saver gets the rows in the order they were found, say 7, 2, 5,
  // while selectRows gets 2, 5, 7.
  selectionOrderSaver_.updateWithSelectedRowIndexes(rows);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Selecting found rows is silent. If none is found, clearing the old selection goes through as
  // an ordinary change; if the rows are already the selected ones, nothing changes and Qt sends no
  // notice.
  selectRows(rows, !rows.empty() && rows != selectedRowIndexes());
}

// The clearing is silent and schedules no report that would update the saver, so the pick order is
// reset by hand.
void OutlineListConrtoller::deselectAll() {
  selectionOrderSaver_.reset();
  selectRows({}, hasSelection());
}

void OutlineListConrtoller::focus(bool selectFirstRowIfNeeded) {
  if (!columnAvailability_.isAvailable()) return;
  if (outlineView_->window()) outlineView_->setFocus(Qt::OtherFocusReason);
  // Cleared so that selecting the first row below sends its notice and is reported like a user's
  // choice.
  ignoreChangeSelectionNotification_ = false;
  if (selectFirstRowIfNeeded && selectedRow() < 0 && hasRows()) {
    outlineView_->selectionModel()->setCurrentIndex(model_->index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
}

bool OutlineListConrtoller::isFirstResponder() const {
  // Asks the window for its focus widget rather than the view for hasFocus, so the answer stays
  // true while the window is inactive.
  return outlineView_->window() && outlineView_->window()->focusWidget() == outlineView_;
}

// ---------------------------------------------------------------- Label

void OutlineListConrtoller::updateEmptyFolderLabel() {
  // Sets text and style only; showEmptyFolderLabel decides which label is visible. It has to run
  // again when the scan state changes, because the empty folder's text depends on it.
  const QString text = scanningState() == ScanningStateObserverState::scanningSelectedRoot
                           ? VolumeContentContainerLocalizable::scanningFolderLabel()
                           : VolumeContentContainerLocalizable::emptyFolderLabel();
  static const auto styler =
      TextStyleApplierGenerator::generator(FigmaColor::text_caption1_92percents, FigmaTextStyle::style24);
  emptyFolderLabel_->setAttributedStringValue(styler->convert(text));
  // The unread folder's text, in the same style as the label's.
  const AttributedString notRead = styler->convert(VolumeContentContainerLocalizable::folderNotReadInfoMessage());
  // This label takes one font and one colour for its whole text, so the format at the first
  // character stands for all of it. resolve fills in from the column's own font whatever the
  // format leaves unset.
  const QTextCharFormat format = AttributedStringLayout::formatAt(notRead, 0);
  notReadLabel_->setFont(format.font().resolve(font()));
  QPalette palette = notReadLabel_->palette();
  // Without a foreground in the format the label keeps its palette colour; an absent brush would
  // come out black.
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    palette.setColor(QPalette::WindowText, format.foreground().color());
  notReadLabel_->setPalette(palette);
  notReadLabel_->setText(notRead.text);
}

// A folder the scan could not open has no rows, yet it is not empty: the
// column says it was not read, as its row's tip does.
void OutlineListConrtoller::showEmptyFolderLabel(bool noRows) {
  // A null item_ or another kind of folder gives a null root, and an empty column then gets the
  // ordinary label. With no rows exactly one label shows, with rows neither does.
  const auto* root = dynamic_cast<const ScannedFolderRoot*>(item_.get());
  const bool notRead = noRows && root && root->folder() && root->folder()->accessDenied();
  emptyFolderLabel_->setVisible(noRows && !notRead);
  notReadLabel_->setVisible(notRead);
}

// ---------------------------------------------------------------- Hover

void OutlineListConrtoller::highlightedRowDidChange(int row) {
  // Cuts off repeats for the same row. After a rebuild that row can hold another item, which this
  // test would miss, so the reloads call updateHighlightedSystemItem directly.
  if (row == highlightedRow_) return;
  highlightedRow_ = row;
  updateHighlightedSystemItem();
}

void OutlineListConrtoller::updateHighlightedSystemItem() {
  OutlineListItem* object = model_->rowItem(highlightedRow_);
  setHighlightedSystemItem(object ? object->systemItem() : nullptr);
}

void OutlineListConrtoller::setHighlightedSystemItem(FileSystemItem* item) {
  // The diagram hears only of changes. Null, for no row, is passed on like any item.
  if (item == highlightedSystemItem_) return;
  highlightedSystemItem_ = item;
  if (auto radial = diagram()) radial->setHiliteOnRadial(item);
}

void OutlineListConrtoller::notifyDidBecomeActive() {
  if (auto listener = listener_.lock()) listener->outlineListControllerDidBecomeActive(*this);
}

void OutlineListConrtoller::disabledColumnPressed() {
  // Sets the focus itself, because focus returns early for a column that is not available. The
  // press selects nothing in this method and is only passed on to the listener.
  if (outlineView_->window()) outlineView_->setFocus(Qt::MouseFocusReason);
  if (auto listener = listener_.lock()) listener->outlineListControllerDidPressDisabledColumn(*this);
}
