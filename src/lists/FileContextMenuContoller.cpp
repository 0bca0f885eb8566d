/*
 * Builds a file list's context menu afresh each time QMenu announces it is about to show, then
 * adjusts each entry and runs its command when clicked. The constructor wires the sequence:
 * menuNeedsUpdate fills the menu, validateMenuItem applies what validation() decides for each
 * kind, and menuWillOpen tells the listener. Validation and commands share the same helpers,
 * selectableItems, performableItems and scanFolderPath, so an entry is enabled by the same test
 * that later picks its targets. No targets are kept between the two: each helper asks the listener
 * again, so a command acts on the list as it is when clicked.
 */
#include "lists/FileContextMenuContoller.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <string_view>

#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "files/FileStatus.h"
#include "lists/FileContextMenuContollerListener.h"
#include "lists/FileContextMenuDiagram.h"
#include "lists/ListsCollection.h"
#include "lists/ListsServices.h"
#include "operations/FileSystemItemSelection.h"
#include "runtime/PathBytes.h"
#include "scan/FileSystemItem.h"
#include "uikit/ActionTitle.h"

namespace {

// Select, Deselect and Go to Folder are disabled only in this state, so they stay usable in state
// 1. Scan and the remove, move and copy operations need state 0.
constexpr int kScanningSelectedVolume = 2;

// For a folder whose last component is Docs the title is Scan "Docs", which replaces the plain
// title the entry was built with.
QString scanTitle(const QByteArray& folder) {
  // The view borrows the bytes of folder, so it must not outlive that argument.
  const std::string_view name = PathBytes::lastComponent(std::string_view(folder.constData(), folder.size()));
  // Paths are raw file-system bytes; decodeName turns them into text with Qt's file name decoding.
  const QString displayName = QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  return QStringLiteral("Scan \"") + displayName + QLatin1Char('"');
}

}  // namespace

FileContextMenuContoller::FileContextMenuContoller() : menu_(std::make_unique<QMenu>()) {
  QMenu* menu = menu_.get();
  // The menu is also the context object, so the connection ends with it. The captured this stays
  // valid because the controller owns the menu and cannot be copied.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
    menuNeedsUpdate();
    for (QAction* item : menu_->actions()) {
      // Separators carry no kind and are skipped.
      if (itemOf(item)) validateMenuItem(item);
    }
    // Runs even when menuNeedsUpdate left the menu empty, so the listener hears of that opening
    // too.
    menuWillOpen();
  });
}

// Defined here because the header only declares QMenu, and unique_ptr needs the complete type to
// delete it.
FileContextMenuContoller::~FileContextMenuContoller() = default;

std::shared_ptr<ListsCollection> FileContextMenuContoller::doCollection() const {
  // Three cases: never set uses the shared list, set and alive uses that one, set but expired
  // gives null. An expired list does not fall back to the shared one.
  return doCollection_ ? doCollection_->lock() : ListsServices::shared().collection();
}

void FileContextMenuContoller::setDoCollection(std::weak_ptr<ListsCollection> collection) {
  // Even an empty pointer counts as set and turns the shared fallback off.
  doCollection_ = std::move(collection);
}

// ------------------------------------------------------------------ Building

void FileContextMenuContoller::menuNeedsUpdate() {
  // Clearing comes before the checks so that a missing or refusing listener leaves no old entries
  // behind. It deletes the menu's own actions, so a pointer obtained from action() must not be
  // kept past this point.
  menu_->clear();
  const auto owner = listener();
  if (!owner || !owner->fileContextMenuControllerCanOpenMenu()) return;
  using Titles = FileContextMenuContrtollerLocalizable;
  addItem(Item::scan, Titles::scanMenuItemTitle(), &FileContextMenuContoller::startScanFolder);
  addItem(Item::goToFolder, Titles::goToFolderMenuItemTitle(), &FileContextMenuContoller::goToFolder);
  addItem(Item::select, Titles::selectMenuItemTitle(), &FileContextMenuContoller::selectAction);
  addItem(Item::deselect, Titles::deselectMenuItemTitle(), &FileContextMenuContoller::deselectAction);
  menu_->addSeparator();
  addItem(Item::showInFinder, Titles::showInFinderMenuItemTitle(), &FileContextMenuContoller::revealInFinder);
  addItem(Item::getInformation, Titles::getInformationMenuItemTitle(), &FileContextMenuContoller::getInformation);
  addItem(Item::quickLook, Titles::quickLookMenuItemTitle(), &FileContextMenuContoller::quickLook);
  menu_->addSeparator();
  addItem(Item::quickRemove, Titles::quickRemoveMenuItemTitle(), &FileContextMenuContoller::quickRemove);
  addItem(Item::moveToFolder, Titles::moveToFolderMenuItemTitle(), &FileContextMenuContoller::moveToFolder);
  addItem(Item::copyToFolder, Titles::copyFolderMenuItemTitle(), &FileContextMenuContoller::copyToFolder);
}

void FileContextMenuContoller::addItem(Item item, const QString& title, void (FileContextMenuContoller::*command)()) {
  QAction* action = menu_->addAction(ActionTitle::literal(title));
  // The kind travels in the action's data, from which itemOf reads it back.
  action->setData(static_cast<int>(item));
  // The action is the sender, so deleting it on the next rebuild drops this connection and
  // handlers do not pile up.
  QObject::connect(action, &QAction::triggered, menu_.get(), [this, command] { (this->*command)(); });
}

void FileContextMenuContoller::menuWillOpen() {
  if (const auto owner = listener()) owner->fileContextMenuControllerWillOpenMenu();
}

QAction* FileContextMenuContoller::action(Item item) const {
  for (QAction* action : menu_->actions()) {
    // A separator gives an empty optional, which equals no kind.
    if (itemOf(action) == item) return action;
  }
  return nullptr;
}

std::optional<FileContextMenuContoller::Item> FileContextMenuContoller::itemOf(const QAction* action) {
  bool isItem = false;
  const int value = action ? action->data().toInt(&isItem) : 0;
  // The flag decides, not the value: a failed conversion also gives 0, which is the value of
  // Item::scan. Testing it first also keeps a null action from being dereferenced.
  if (!isItem || action->isSeparator()) return std::nullopt;
  return static_cast<Item>(value);
}

// ---------------------------------------------------------------- Item sets

std::optional<std::vector<FileSystemItem*>> FileContextMenuContoller::listenerItems() const {
  const auto owner = listener();
  // Callers see no listener and a listener without an answer as the same empty optional.
  if (!owner) return std::nullopt;
  return owner->fileContextMenuControllerGetSelectedItems();
}

std::vector<FileSystemItem*> FileContextMenuContoller::selectableItems(bool collected) const {
  std::vector<FileSystemItem*> chosen;
  // No answer counts as no items here. value_or returns the vector by value, so the loop keeps it
  // alive.
  for (FileSystemItem* item : listenerItems().value_or(std::vector<FileSystemItem*>())) {
    if (item && FileSystemItemSelection::isItemSelectable(*item) && item->isCollected() == collected) {
      chosen.push_back(item);
    }
  }
  return chosen;
}

std::vector<FileSystemItem*> FileContextMenuContoller::performableItems(CollectionAction action) const {
  std::vector<FileSystemItem*> chosen;
  for (FileSystemItem* item : listenerItems().value_or(std::vector<FileSystemItem*>())) {
    if (item && FileSystemItemSelection::canPerformWithAction(*item, action)) chosen.push_back(item);
  }
  return chosen;
}

std::optional<QByteArray> FileContextMenuContoller::scanFolderPath() const {
  const auto owner = listener();
  if (!owner) return std::nullopt;
  // A row with a tree item was scanned already.
  if (const auto items = owner->fileContextMenuControllerGetSelectedItems(); items && !items->empty()) {
    return std::nullopt;
  }
  // Reached both when the listener gives no items and when its item list is empty.
  const auto paths = owner->fileContextMenuControllerGetSelectedItemsPaths();
  if (!paths || paths->isEmpty()) return std::nullopt;
  const QByteArray& first = paths->first();
  return FileStatus::isFolder(first) ? first : PathBytes::parentPath(first);
}

// --------------------------------------------------------------- Validation

bool FileContextMenuContoller::validateMenuItem(QAction* item) {
  const std::optional<Item> kind = itemOf(item);
  // Entries without a kind are left untouched and count as enabled.
  if (!kind) return true;
  const Validation result = validation(*kind);
  // An unset value keeps the state from building; a newly added action is visible.
  if (result.visible) item->setVisible(*result.visible);
  if (result.title) item->setText(ActionTitle::literal(*result.title));
  item->setEnabled(result.enabled);
  return result.enabled;
}

FileContextMenuContoller::Validation FileContextMenuContoller::validation(Item item) const {
  switch (item) {
    case Item::showInFinder:
    case Item::getInformation:
    case Item::quickLook: {
      const auto owner = listener();
      // The test is whether an answer exists, not how many paths it holds: an empty list still
      // enables these three.
      return {std::nullopt, std::nullopt, owner && owner->fileContextMenuControllerGetSelectedItemsPaths()};
    }
    case Item::scan: {
      const std::optional<QByteArray> path = scanFolderPath();
      if (!path) return {false, std::nullopt, scanningState() == 0};
      return {true, scanTitle(*path), scanningState() == 0};
    }
    case Item::select:
      return validateSelect();
    case Item::deselect:
      return validateDeselect();
    case Item::goToFolder:
      return validateGoToFolder();
    case Item::quickRemove:
      return validateOperation(CollectionAction::remove);
    case Item::moveToFolder:
      return validateOperation(CollectionAction::move);
    case Item::copyToFolder:
      return validateOperation(CollectionAction::copy);
  }
  // Every enumerator returns above, so only a number outside the enum gets here.
  return {std::nullopt, std::nullopt, true};
}

// With three selectable items, one collected gives a visible Select, three collected hide it, and
// none selectable at all leaves it visible but disabled.
FileContextMenuContoller::Validation FileContextMenuContoller::validateSelect() const {
  const auto items = listenerItems();
  if (!items || items->empty()) return {true, std::nullopt, false};
  if (!isSourceEnable_) return {std::nullopt, std::nullopt, false};
  const size_t collected = selectableItems(true).size();
  // The two calls split the selectable items by collected flag, so the sum counts each once.
  const size_t selectable = collected + selectableItems(false).size();
  if (selectable == 0) return {true, std::nullopt, false};
  if (collected == selectable) return {false, std::nullopt, false};
  return {true, std::nullopt, scanningState() != kScanningSelectedVolume};
}

FileContextMenuContoller::Validation FileContextMenuContoller::validateDeselect() const {
  // Checked before the source flag, so Deselect is hidden when nothing is collected even if the
  // source is disabled. With a partly collected selection both Select and Deselect are shown.
  if (selectableItems(true).empty()) return {false, std::nullopt, false};
  if (!isSourceEnable_) return {std::nullopt, std::nullopt, false};
  return {true, std::nullopt, scanningState() != kScanningSelectedVolume};
}

FileContextMenuContoller::Validation FileContextMenuContoller::validateGoToFolder() const {
  const auto items = listenerItems();
  // No answer hides the entry, while an empty or multiple selection leaves it visible and
  // disabled.
  if (!items) return {false, std::nullopt, false};
  if (isSourceEnable_ && items->size() == 1) {
    const FileSystemItem* item = items->front();
    const bool openable = item && item->isDir() && !item->isPack();
    // A file, a pack or a null item hides the entry; the enabled value is then still set from the
    // scanning state alone.
    return {openable, std::nullopt, scanningState() != kScanningSelectedVolume};
  }
  return {std::nullopt, std::nullopt, false};
}

FileContextMenuContoller::Validation FileContextMenuContoller::validateOperation(CollectionAction action) const {
  const auto items = listenerItems();
  if (!items || items->empty()) return {false, std::nullopt, false};
  if (!isSourceEnable_) return {true, std::nullopt, false};
  // One suitable item is enough: if two of five can be moved, Move is enabled and the command
  // passes on just those two.
  return {true, std::nullopt, scanningState() == 0 && !performableItems(action).empty()};
}

// ----------------------------------------------------------------- Commands

void FileContextMenuContoller::startScanFolder() {
  const std::optional<QByteArray> path = scanFolderPath();
  const auto diagram = radialController();
  if (path && diagram) diagram->startScanFolder(*path);
}

void FileContextMenuContoller::goToFolder() {
  if (const auto owner = listener()) owner->fileContextMenuControllerWantsToOpenFolder();
}

void FileContextMenuContoller::selectAction() {
  // Items already collected are left out, so a mixed selection adds only the rest.
  const std::vector<FileSystemItem*> items = selectableItems(false);
  const auto collection = doCollection();
  if (!items.empty() && collection) collection->addItemsToCollection(items);
}

void FileContextMenuContoller::deselectAction() {
  const std::vector<FileSystemItem*> items = selectableItems(true);
  const auto collection = doCollection();
  if (!items.empty() && collection) collection->removeFromCollectionItems(items);
}

void FileContextMenuContoller::revealInFinder() {
  const auto owner = listener();
  const auto diagram = radialController();
  // Validation does not look at the diagram, so an enabled entry can still find it gone here.
  if (!owner || !diagram) return;
  if (const auto paths = owner->fileContextMenuControllerGetSelectedItemsPaths()) diagram->openFileItemsInFinder(*paths);
}

void FileContextMenuContoller::getInformation() {
  const auto owner = listener();
  const auto diagram = radialController();
  if (!owner || !diagram) return;
  if (const auto paths = owner->fileContextMenuControllerGetSelectedItemsPaths()) diagram->openItemInfoInFinder(*paths);
}

void FileContextMenuContoller::quickLook() {
  const auto owner = listener();
  const auto diagram = radialController();
  if (!owner || !diagram) return;
  // A tree item wins; the path is asked for only when there is none, and with neither nothing
  // opens.
  if (FileSystemItem* item = owner->fileContextMenuControllerGetLastSelectedItem()) {
    diagram->openQuickLookInFinder(item);
  } else if (const auto path = owner->fileContextMenuControllerGetPathForLastSelectedItem()) {
    diagram->openQuickLookInFinder(*path);
  }
}

void FileContextMenuContoller::quickRemove() {
  // The action must match the one validation() uses for this entry, or the enabled state and the
  // items handled would differ.
  performOnItems(CollectionAction::remove, &ListsCollection::doDeleteItemsToTrash);
}

void FileContextMenuContoller::moveToFolder() {
  performOnItems(CollectionAction::move, &ListsCollection::doMoveFilesFromArray);
}

void FileContextMenuContoller::copyToFolder() {
  performOnItems(CollectionAction::copy, &ListsCollection::doCopyFilesToFolderForItems);
}

void FileContextMenuContoller::performOnItems(CollectionAction action,
                                              void (ListsCollection::*operation)(const std::vector<FileSystemItem*>&)) {
  const std::vector<FileSystemItem*> items = performableItems(action);
  const auto collection = doCollection();
  // shared_ptr has no member-pointer operator, hence get(); the local collection keeps the object
  // alive during the call.
  if (!items.empty() && collection) (collection.get()->*operation)(items);
}
