// The user's commands on the biggest-files rows: keys, the checkbox, the
// context menu's answers and the list's own menu actions, the main menu,
// dragging rows out and dropping them on the Trash.
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "foundation/PathListCodec.h"
#include "lists/BiggestFilesDiagram.h"
#include "lists/BiggestFilesModel.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/BiggestTableView.h"
#include "lists/FileCellView.h"
#include "lists/ListsCollection.h"
#include "lists/RowDragging.h"
#include "operations/FileSystemItemSelection.h"
#include "scan/FileSystemItem.h"

// ---------------------------------------------------------------- Keys

bool BiggestFilesViewController::processKeyDownWith(QKeyEvent* event) {
  // True means the key was used up. Space acts on the row selected last, however many rows are
  // selected, and Tab hands the focus to the diagram's menu.
  if (!event) return false;
  switch (event->key()) {
    case Qt::Key_Space: {
      FileSystemItem* item = model_->item(selectedRow());
      // selectedRow() is -1 without a selection; when the model gives no item, the key is reported
      // as unhandled.
      if (!item) return false;
      // The diagram is held weakly and may be gone; the key still counts as handled then.
      if (auto radial = diagram()) radial->openQuickLookInFinder(item);
      return true;
    }
    case Qt::Key_Tab:
      if (auto radial = diagram()) radial->moveFocusToMenu();
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- Checkbox

void BiggestFilesViewController::fileCellView(FileCellView& cell, bool didChangeSelection) {
  // The flag gives the direction: true collects the item of the cell's row, false takes it out
  // again.
  FileSystemItem* item = model_->item(cell.row());
  auto collection = doCollectionController_.lock();
  if (!item || !collection) return;
  if (didChangeSelection) {
    collection->addItemsToCollection({item});
  } else {
    collection->removeFromCollectionItem(item);
  }
  // Asks for a repaint of the whole viewport after either change, not just of the cell's row.
  tableView_->viewport()->update();
}

// ---------------------------------------------------------------- Trash

bool BiggestFilesViewController::removeByDraggedImageInFTView(BiggestTableView& table,
                                                              const std::vector<int>& draggedRows) {
  // Reports from a table other than this list's own are refused, since the row numbers would mean
  // different items there.
  if (&table != tableView_) return false;
  // As Quick Remove: only what may be removed directly goes to the Trash;
  // protected items and items inside a collected folder stay.
  std::vector<FileSystemItem*> items;
  for (FileSystemItem* item : itemsOfRows(draggedRows)) {
    if (FileSystemItemSelection::canPerformWithAction(*item, CollectionAction::remove)) items.push_back(item);
  }
  auto collection = doCollectionController_.lock();
  // False tells the caller that nothing was handed over. A partly allowed drag still succeeds: of
  // three rows with one protected, two items go to the Trash and the result is true.
  if (items.empty() || !collection) return false;
  collection->doDeleteItemsToTrash(items);
  return true;
}

// ---------------------------------------------------------------- Context menu

std::vector<int> BiggestFilesViewController::contextMenuRows() const {
  // The table decides which rows a click stands for; the item and path getters below both go
  // through here, so they answer for the same rows.
  return tableView_->rowsForClickedRow(clickedRow_);
}

int BiggestFilesViewController::lastSelectedMenuRow() const { return tableView_->rowForClickedRow(clickedRow_); }

// Paths stay raw bytes, one for each item and in the order itemsOfRows() gives, with no conversion
// to QString on the way.
QList<QByteArray> BiggestFilesViewController::pathsOfRows(const std::vector<int>& rows) const {
  QList<QByteArray> paths;
  for (FileSystemItem* item : itemsOfRows(rows)) paths.push_back(item->getFullPath());
  return paths;
}

// The optional is always filled here: without rows the answer is an empty list, not nullopt.
std::optional<std::vector<FileSystemItem*>> BiggestFilesViewController::fileContextMenuControllerGetSelectedItems() {
  return itemsOfRows(contextMenuRows());
}

std::optional<QList<QByteArray>> BiggestFilesViewController::fileContextMenuControllerGetSelectedItemsPaths() {
  return pathsOfRows(contextMenuRows());
}

FileSystemItem* BiggestFilesViewController::fileContextMenuControllerGetLastSelectedItem() {
  return model_->item(lastSelectedMenuRow());
}

std::optional<QByteArray> BiggestFilesViewController::fileContextMenuControllerGetPathForLastSelectedItem() {
  FileSystemItem* item = model_->item(lastSelectedMenuRow());
  if (!item) return std::nullopt;
  return item->getFullPath();
}

bool BiggestFilesViewController::fileContextMenuControllerCanOpenMenu() {
  // A click that hit no row leaves clickedRow_ at -1, and then there is no item to open a menu
  // for.
  return model_->item(clickedRow_) && isVisible();
}

void BiggestFilesViewController::fileContextMenuControllerWillOpenMenu() { tableView_->clearHilite(); }

// Judges the clicked row alone, not the selection. A title of nullopt means that this answer
// brings no title of its own.
BiggestFilesViewController::MenuValidation BiggestFilesViewController::validateMenuItem(MenuAction action) const {
  FileSystemItem* item = model_->item(clickedRow_);
  switch (action) {
    case MenuAction::revealInFinder:
    case MenuAction::getInformation:
    case MenuAction::quickLook:
      return {std::nullopt, item != nullptr};
    case MenuAction::selectDeselect: {
      if (!item) return {std::nullopt, false};
      // Tested before isCollected(), so such an item gets the disabled select title even if it is
      // collected itself.
      if (item->isParentCollected() || item->isTopHiddenFlag()) {
        return {FileContextMenuContrtollerLocalizable::selectMenuItemTitle(), false};
      }
      // The title follows the item's present state, while a running scan of the shown root
      // disables the action whichever title it has.
      return {item->isCollected() ? FileContextMenuContrtollerLocalizable::deselectMenuItemTitle()
                                  : FileContextMenuContrtollerLocalizable::selectMenuItemTitle(),
              !isDisplayScanning()};
    }
    case MenuAction::other:
      return {std::nullopt, false};
  }
  // Reached only by a value outside the enum; the default is no title and disabled.
  return {};
}

// Works on the clicked item only: with rows 2 to 4 selected and row 3 clicked, row 3 alone is
// acted on.
void BiggestFilesViewController::performMenuAction(MenuAction action) {
  FileSystemItem* item = model_->item(clickedRow_);
  if (!item) return;
  auto radial = diagram();
  switch (action) {
    case MenuAction::revealInFinder:
      if (radial) radial->openFileItemsInFinder({item->getFullPath()});
      return;
    case MenuAction::getInformation:
      if (radial) radial->openItemInfoInFinder({item->getFullPath()});
      return;
    case MenuAction::quickLook:
      if (radial) radial->openQuickLookInFinder(item);
      return;
    case MenuAction::selectDeselect:
      if (auto collection = doCollectionController_.lock()) {
        // Reads the same state that chose the title in validateMenuItem(), so the action matches
        // the wording.
        if (item->isCollected()) {
          collection->removeFromCollectionItem(item);
        } else {
          collection->addItemsToCollection({item});
        }
      }
      return;
    case MenuAction::other:
      return;
  }
}

// ---------------------------------------------------------------- Main menu

bool BiggestFilesViewController::isFirstResponder() const {
  // A window remembers its focus widget while inactive; hasFocus() also demands that the keyboard
  // focus is really there now.
  return tableView_->window() && tableView_->window()->focusWidget() == tableView_ && tableView_->hasFocus();
}

bool BiggestFilesViewController::canPerformMainMenuAction(MainMenuAction action, QAction*) {
  // The unsigned cast checks both ends at once: 0, 1 and 2 pass, while a negative value turns into
  // a huge one and fails.
  return static_cast<unsigned>(action) < 3 && isFirstResponder();
}

void BiggestFilesViewController::performMainMenuAction(MainMenuAction action) {
  auto radial = diagram();
  // Focus is asked again here, as it can move between the enabling of the menu item and its use.
  if (!isFirstResponder() || !radial) return;
  switch (action) {
    case MainMenuAction::showInFinder:
      radial->openFileItemsInFinder(pathsOfRows(selectedRowIndexes()));
      return;
    case MainMenuAction::getInfo:
      radial->openItemInfoInFinder(pathsOfRows(selectedRowIndexes()));
      return;
    case MainMenuAction::quickLook:
      // Unlike the two commands above, which send the paths of all selected rows, this one takes
      // only the row selected last.
      if (FileSystemItem* item = model_->item(selectedRow())) radial->openQuickLookInFinder(item);
      return;
  }
}

// ---------------------------------------------------------------- Dragging out

std::unique_ptr<QMimeData> BiggestFilesViewController::writeRowsWithIndexes(const std::vector<int>& rows) const {
  auto radial = diagram();
  // Null refuses the whole drag. If the diagram is gone, this check is skipped and the drag may go
  // on.
  if (radial && radial->isSelectedScanningRoot()) return nullptr;
  std::vector<QByteArray> paths;
  for (FileSystemItem* item : itemsOfRows(rows)) {
    // Hidden items are left out one by one: five rows with two hidden give three paths, and if all
    // are hidden the empty list yields null below.
    if (!item->isHiddenFlag()) paths.push_back(item->getFullPath());
  }
  return writeFilePaths(paths);
}

// The plain text carries the paths' bytes as they are, so that a name that
// is not UTF-8 still names its file.
std::unique_ptr<QMimeData> BiggestFilesViewController::writeFilePaths(const std::vector<QByteArray>& paths) {
  if (paths.empty()) return nullptr;
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(PathListCodec::kDataType), PathListCodec::write(paths));
  QByteArray joined;
  for (const QByteArray& path : paths) {
    // The separator goes between paths only: /a and /b become /a, a newline, /b, with none at the
    // end.
    if (!joined.isEmpty()) joined.append('\n');
    joined.append(path);
  }
  data->setData(QStringLiteral("text/plain"), joined);
  return data;
}

void BiggestFilesViewController::startDragOut() {
  const std::vector<int> rows = selectedRowIndexes();
  std::unique_ptr<QMimeData> data = writeRowsWithIndexes(rows);
  // Leaves before setDraggedRows(), so a refused drag does not touch the rows the table has noted.
  if (!data) return;
  tableView_->setDraggedRows(rows);
  // The collection is locked when the callback runs, not now, so the drag itself does not keep it
  // alive.
  RowDragging::exec(tableView_, std::move(data), this, [this] { return doCollectionController_.lock(); });
}

// ---------------------------------------------------------------- Table events

int BiggestFilesViewController::rowAt(QPoint viewportPoint) const {
  return RowDragging::rowAt(*tableView_, viewportPoint);
}

bool BiggestFilesViewController::eventFilter(QObject* watched, QEvent* event) {
  // Mouse events of an item view arrive at its viewport, not at the view, hence the filter there.
  if (watched == tableView_->viewport()) return viewportEvent(event);
  return QWidget::eventFilter(watched, event);
}

bool BiggestFilesViewController::viewportEvent(QEvent* event) {
  // False lets the event travel on to the table, so ordinary clicks and selection keep working;
  // once a drag was started, true keeps the event from it.
  if (!rowDragging_.startsDrag(event, *tableView_, clickedRow_)) return false;
  startDragOut();
  return true;
}
