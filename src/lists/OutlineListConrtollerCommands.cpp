// The user's commands on a folder column's rows: double click, keys, the
// context menu's answers, the main menu and dragging rows out; and the
// outline's mouse and key events that lead to them.
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "foundation/PathListCodec.h"
#include "lists/FileContextMenuContoller.h"
#include "lists/FileContextMenuDiagram.h"
#include "lists/FolderOutlineView.h"
#include "lists/ListsCollection.h"
#include "lists/OutlineFileCellView.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/OutlineListConrtollerDelegate.h"
#include "lists/RowDragging.h"
#include "runtime/PathBytes.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"

#include <algorithm>

namespace {

}  // namespace

// ---------------------------------------------------------------- Opening rows

void OutlineListConrtoller::performDoubleAction() {
  // Guards just the outline's own double click; the cells and the context menu enter through the
  // overload that takes a row, which does not look at the scan state.
  if (scanningState() == ScanningStateObserverState::scanningSelectedRoot) return;
  if (OutlineListItem* row = model_->rowItem(clickedRow_)) performDoubleAction(row);
}

void OutlineListConrtoller::performDoubleAction(OutlineListItem* row) {
  // One time stamp serves every row of the column. With an action at 10.0 s, tries at 10.8 and at
  // exactly 11.0 are dropped and one at 11.1 goes through; a dropped try does not move the stamp,
  // so repeated clicks cannot extend the wait.
  if (!row || secondsSince(doubleActionTime_) <= kDoubleActionInterval) return;
  doubleActionTime_ = clock_();
  if (FileSystemItem* item = row->systemItem()) {
    // The stamp is already set here, so a double action on a plain file or a pack opens nothing
    // but still starts the interval.
    if (!item->isDir() || item->isPack()) return;
    // After the current event; the reference keeps the folder's tree alive.
    ItemRef folder(item);
    QPointer<OutlineListConrtoller> column(this);
    // Passing this as the timer's context drops the call if the column is destroyed first. The
    // folder's access state and the diagram are looked up when the call runs, not when the row was
    // clicked.
    QTimer::singleShot(0, this, [column, folder] {
      if (!column) return;
      // The cast relies on the isDir() test made before the call was queued.
      auto* target = static_cast<FolderSystemItem*>(folder.get());
      if (target->accessDenied()) {
        // The delegate gets the first say on a folder that denies access: true ends the action
        // here, while false, or no delegate, lets the drill-in go ahead.
        if (auto delegate = column->delegate_.lock();
            delegate && delegate->outlineListConrtollerWantsToShowGrantAccessDialogueFor(*column, target)) {
          return;
        }
      }
      if (auto radial = column->diagram()) radial->startDrillInAnumation(target);
    });
    return;
  }
  // Reached only by rows without a tree item: a folder row scans itself, a file row scans the
  // folder that holds it.
  const QByteArray folder = row->isFolder() ? row->path() : PathBytes::parentPath(row->path());
  if (auto radial = diagram()) radial->startScanFolder(folder);
}

// Looks the row up by the cell's row object at the moment of the event, so the cell need not
// remember an index that a reload could shift. A result of -1 goes on to the overloads taking an
// index, which stop when the model gives no row object.
int OutlineListConrtoller::rowOf(const OutlineFileCellView& cell) const { return model_->rowForItem(cell.item()); }

void OutlineListConrtoller::outlineCellView(OutlineFileCellView& cell, bool checked) {
  outlineCellViewDidChangeCheckboxState(rowOf(cell), checked);
}

void OutlineListConrtoller::outlineCellViewWantsDoubleAction(OutlineFileCellView& cell) {
  outlineCellViewWantsDoubleAction(rowOf(cell));
}

void OutlineListConrtoller::outlineCellViewWantsToScanFolder(OutlineFileCellView& cell) {
  outlineCellViewWantsToScanFolder(rowOf(cell));
}

void OutlineListConrtoller::outlineCellViewWantsDoubleAction(int row) {
  // Shares the interval with the outline's double click, so if both report the same gesture only
  // the first takes effect.
  if (OutlineListItem* object = model_->rowItem(row)) performDoubleAction(object);
}

void OutlineListConrtoller::outlineCellViewWantsToScanFolder(int row) {
  OutlineListItem* object = model_->rowItem(row);
  if (!object) return;
  // Scans the row's own path, with neither the interval nor the step from a file to its parent
  // that a double action has.
  if (auto radial = diagram()) radial->startScanFolder(object->path());
}

void OutlineListConrtoller::outlineCellViewDidChangeCheckboxState(int row, bool checked) {
  OutlineListItem* object = model_->rowItem(row);
  FileSystemItem* item = object ? object->systemItem() : nullptr;
  if (!item) return;
  if (auto collection = collection_.lock()) {
    if (checked) {
      collection->addItemsToCollection({item});
    } else {
      collection->removeFromCollectionItem(item);
    }
  }
  // Runs even when the collection is gone, so the row is redrawn after any click on the checkbox
  // of a row with a tree item.
  reloadRowKeepingSelection(row);
}

// ---------------------------------------------------------------- Keys

bool OutlineListConrtoller::processKeyDown(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
      // Left, Right and Tab count as handled even with no neighbour or delegate to take the focus,
      // so the outline does not act on them at the ends of the chain.
      if (prevColumn_) prevColumn_->focus(true);
      return true;
    case Qt::Key_Right:
      if (nextColumn_) nextColumn_->focus(true);
      return true;
    case Qt::Key_Tab:
      if (auto delegate = delegate_.lock()) delegate->moveFocusToMenu();
      return true;
    case Qt::Key_Space:
      // With nothing selected the row is null and quickLook() returns at once, yet Space is still
      // consumed.
      quickLook(model_->rowItem(selectedRow()), false);
      return true;
    default:
      return false;
  }
}

void OutlineListConrtoller::quickLook(OutlineListItem* row, bool onlyIfVisible) {
  auto radial = diagram();
  if (!row || !radial) return;
  FileSystemItem* item = row->systemItem();
  if (onlyIfVisible) {
    item ? radial->openQuickLookInFinderIfVisible(item) : radial->openQuickLookInFinderIfVisible(row->path());
  } else {
    item ? radial->openQuickLookInFinder(item) : radial->openQuickLookInFinder(row->path());
  }
}

// ---------------------------------------------------------------- Context menu

std::vector<OutlineListItem*> OutlineListConrtoller::contextMenuRowItems() const {
  const std::vector<int> rows = outlineView_->rowsForClickedRow(clickedRow_);
  std::vector<OutlineListItem*> objects;
  objects.reserve(rows.size());
  for (int row : rows) {
    // Indexes without a row object are dropped here, which lets the callers use the pointers
    // unchecked.
    if (OutlineListItem* object = model_->rowItem(row)) objects.push_back(object);
  }
  return objects;
}

int OutlineListConrtoller::lastSelectedMenuRow() const { return outlineView_->rowForClickedRow(clickedRow_); }

// A column is always inside some window; one not on screen offers no menu.
bool OutlineListConrtoller::fileContextMenuControllerCanOpenMenu() { return isVisible(); }

void OutlineListConrtoller::fileContextMenuControllerWillOpenMenu() { outlineView_->resetHighlight(); }

std::optional<std::vector<FileSystemItem*>> OutlineListConrtoller::fileContextMenuControllerGetSelectedItems() {
  std::vector<FileSystemItem*> items;
  for (OutlineListItem* row : contextMenuRowItems()) {
    // Rows the tree does not hold are skipped, but the list of paths keeps them. Three rows, one
    // without an item, give two items and three paths, so the two lists must not be paired by
    // index.
    if (FileSystemItem* item = row->systemItem()) items.push_back(item);
  }
  return items;
}

std::optional<QList<QByteArray>> OutlineListConrtoller::fileContextMenuControllerGetSelectedItemsPaths() {
  QList<QByteArray> paths;
  for (OutlineListItem* row : contextMenuRowItems()) paths.push_back(row->path());
  return paths;
}

FileSystemItem* OutlineListConrtoller::fileContextMenuControllerGetLastSelectedItem() {
  OutlineListItem* row = model_->rowItem(lastSelectedMenuRow());
  // Null means either no row or a row without a tree item; in the second case the path getter
  // below still has an answer.
  return row ? row->systemItem() : nullptr;
}

std::optional<QByteArray> OutlineListConrtoller::fileContextMenuControllerGetPathForLastSelectedItem() {
  OutlineListItem* row = model_->rowItem(lastSelectedMenuRow());
  if (!row) return std::nullopt;
  return row->path();
}

void OutlineListConrtoller::fileContextMenuControllerWantsToOpenFolder() {
  const std::vector<OutlineListItem*> rows = contextMenuRowItems();
  // Only the first of the menu's rows is opened, and the double action interval applies to it too.
  if (!rows.empty()) performDoubleAction(rows.front());
}

// ---------------------------------------------------------------- Main menu

bool OutlineListConrtoller::canPerformMainMenuAction(MainMenuAction action, QAction*) {
  // The unsigned cast makes a negative value large, so just 0 to 2 pass. The focus test leaves the
  // command to the column that has the keyboard.
  return static_cast<unsigned>(action) < 3 && isFirstResponder();
}

void OutlineListConrtoller::performMainMenuAction(MainMenuAction action) {
  auto radial = diagram();
  switch (action) {
    case MainMenuAction::showInFinder:
    case MainMenuAction::getInfo: {
      QList<QByteArray> paths;
      // Main menu commands act on the selection and ignore the clicked row, unlike the context
      // menu.
      for (int row : selectedRowIndexes()) {
        if (OutlineListItem* object = model_->rowItem(row)) paths.push_back(object->path());
      }
      if (paths.isEmpty() || !radial) return;
      if (action == MainMenuAction::showInFinder) {
        radial->openFileItemsInFinder(paths);
      } else {
        radial->openItemInfoInFinder(paths);
      }
      return;
    }
    case MainMenuAction::quickLook:
      if (OutlineListItem* object = model_->rowItem(selectedRow()); object && radial) {
        radial->openQuickLookInFinder(object->path());
      }
      return;
  }
}

// ---------------------------------------------------------------- Dragging out

std::unique_ptr<QMimeData> OutlineListConrtoller::writeItems(const std::vector<OutlineListItem*>& rows) const {
  if (scanningState() == ScanningStateObserverState::scanningSelectedRoot) return nullptr;
  std::vector<QByteArray> paths;
  paths.reserve(rows.size());
  for (OutlineListItem* row : rows) {
    // A null row cancels the whole drag, whereas a row without a tree item is merely left out; if
    // that leaves no paths, there is no drag either.
    if (!row) return nullptr;
    if (FileSystemItem* item = row->systemItem()) paths.push_back(item->getFullPath());
  }
  if (paths.empty()) return nullptr;
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(kDragAndDropType), PathListCodec::write(paths));
  return data;
}

void OutlineListConrtoller::startDragOut() {
  std::vector<OutlineListItem*> rows;
  for (int row : selectedRowIndexes()) rows.push_back(model_->rowItem(row));
  std::unique_ptr<QMimeData> data = writeItems(rows);
  if (!data) return;
  // The drag data changes owner here. The collection is passed as a lookup that locks the weak
  // pointer when called, so this code does not keep it alive during the drag.
  RowDragging::exec(outlineView_, std::move(data), this, [this] { return collection_.lock(); });
}

// ---------------------------------------------------------------- Outline events

int OutlineListConrtoller::rowAt(QPoint viewportPoint) const { return RowDragging::rowAt(*outlineView_, viewportPoint); }

bool OutlineListConrtoller::eventFilter(QObject* watched, QEvent* event) {
  // Qt item views receive their mouse events on the viewport, so that is the object to watch;
  // returning true keeps the event from the outline.
  if (watched == outlineView_->viewport()) return viewportEvent(event);
  return QWidget::eventFilter(watched, event);
}

// Seen before the outline: while it ignores the mouse it handles every
// press itself (reporting it), so the column stays out of the way.
bool OutlineListConrtoller::viewportEvent(QEvent* event) {
  if (outlineView_->ignoreMouseEvents()) return false;
  // Comes before the button test because it must see the moves and releases as well as the
  // presses.
  if (rowDragging_.startsDrag(event, *outlineView_, clickedRow_)) {
    startDragOut();
    return true;
  }
  // A right press goes to the context menu, which selects the row itself.
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  // The type test has to stay first: the cast to a mouse event is valid only once it has passed.
  return press && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

// As in file managers, a row right-clicked outside the selection becomes the
// selection before its menu opens; inside the selection, the selection stays
// and the menu acts on all of it.
void OutlineListConrtoller::openContextMenu(QPoint viewportPoint) {
  // Stored before the menu opens because the answers to the menu's questions are worked out from
  // it; a click below the rows stores -1 and leaves the selection alone.
  clickedRow_ = rowAt(viewportPoint);
  const std::vector<int> selected = selectedRowIndexes();
  if (clickedRow_ >= 0 && isRowEnabled(model_->rowItem(clickedRow_)) &&
      std::find(selected.begin(), selected.end(), clickedRow_) == selected.end()) {
    // With rows 2 and 3 selected, a right click on 5 leaves only 5 selected, while one on 3 keeps
    // both. A disabled row is never selected here, though it remains the clicked row.
    outlineView_->selectionModel()->setCurrentIndex(model_->index(clickedRow_, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // popup() returns without waiting for a choice, so clickedRow_ must still hold when a command is
  // picked later. It takes global coordinates, hence the mapping.
  menuController_->menu()->popup(outlineView_->viewport()->mapToGlobal(viewportPoint));
}
