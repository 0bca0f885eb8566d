/*
 * Runs the Selected list: it takes items in, lets them go, and keeps the footer, the diagram, the
 * list view and the operations model in step. The shared state is entries_; an item is marked as
 * collected when its entry is appended and unmarked when the entry leaves. Removals go through
 * takeEntries, except for erasing the whole list, which does the same work itself. File operations
 * and menu commands are passed on to commands_. awakeFromNib connects the footer and shows the
 * first totals, so the footer container must be set before it.
 */
#include "selected/DoCollectionController.h"

#include <QLayout>
#include <algorithm>

#include "diagram/RadialController.h"
#include "foundation/RateDialog.h"
#include "lists/AllowRemovingHiddenFilesChanged.h"
#include "lists/ListProxyController.h"
#include "operations/FileSystemItemSelection.h"
#include "scan/FolderSystemItem.h"
#include "scan/FreedBytes.h"
#include "selected/ActionTypeContextMenuController.h"
#include "selected/ActionTypeContextMenuControllerLocalizable.h"
#include "selected/SelectionInfoState.h"
#include "selected/ZVSelectionInfoPresenterImpl.h"
#include "selected/ZVSelectionInfoPresenterImplFactory.h"
#include "uikit/IsMouseOver.h"

DoCollectionController::DoCollectionController()
    : listProxyController_(std::make_shared<ListProxyController>()), commands_(SelectedCommands::create(*this)) {
  observers_.observe(QString::fromLatin1(kAllowRemovingHiddenFilesChanged),
                     [this](const Notification&) { onAllowRemovingHiddenFilesStateChanged(); });
  // The operations manager is looked up on each call, so one that is set or replaced later is
  // still reached, and with none the call does nothing.
  operationsModelSelectionChanged_ = [this] {
    if (const std::shared_ptr<OperationsManager>& model = commands_->operationsManager()) model->onSelectionChanged();
  };
}

DoCollectionController::~DoCollectionController() = default;

void DoCollectionController::awakeFromNib() {
  sizeController_ = ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
  if (selectedInfoContainer_) fillFooterContainer(*sizeController_->view());
  selectionInfo_ = std::make_shared<SelectionInfoState>();
  sizeController_->show(selectionInfo_);
  // The callback holds the state weakly and so does not keep it alive; once the state is gone,
  // totals are dropped.
  std::weak_ptr<SelectionInfoState> info = selectionInfo_;
  setSelectionInfoUpdate([info](int64_t size, int64_t count, bool leavesOutUnread) {
    if (const auto state = info.lock()) state->updateSize(size, count, leavesOutUnread);
  });
  // Comes after the callback is set, because this call sends the first totals through it.
  updatePreviewsInCollection();
  setIsDragging(false);
  commands_->updateActionTypeBoxHiddenStateTo(true);
}

// A container laid out by the window takes the footer into its layout, so
// that the panel leaves it the footer's height; a bare one pins it to its
// bounds.
void DoCollectionController::fillFooterContainer(QWidget& footer) {
  if (QLayout* layout = selectedInfoContainer_->layout()) {
    footer.setParent(selectedInfoContainer_);
    layout->addWidget(&footer);
  } else {
    IsMouseOver::addToContainer(footer, *selectedInfoContainer_);
  }
}

void DoCollectionController::setListProxyController(std::shared_ptr<ListProxyController> controller) {
  // Null is possible here; the methods below check the pointer before they use it.
  listProxyController_ = std::move(controller);
}

// The panel, the commands and the hand-off to the operations engine.
bool DoCollectionController::isReviewWindowVisible() const { return commands_->isReviewWindowVisible(); }
void DoCollectionController::updateState() { commands_->updateState(); }
void DoCollectionController::setCurrentOperationListener(std::weak_ptr<CollectionOperationListener> listener) {
  commands_->setCurrentOperationListener(std::move(listener));
}
void DoCollectionController::doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) {
  commands_->doDeleteItemsToTrash(items);
}
void DoCollectionController::doMoveFilesFromArray(const std::vector<FileSystemItem*>& items) {
  commands_->doMoveFilesFromArray(items);
}
void DoCollectionController::doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items) {
  commands_->doCopyFilesToFolderForItems(items);
}
void DoCollectionController::operationModelShowUI(OperationsManager& model) { commands_->operationModelShowUI(model); }
void DoCollectionController::operationModelDidStartAction(CollectionAction action) {
  commands_->operationModelDidStartAction(action);
}
std::optional<QByteArray> DoCollectionController::askDestinationFolderForAction(CollectionAction action) {
  return commands_->askDestinationFolderForAction(action);
}
void DoCollectionController::updateOnOperationComplete(const CreatedItemsMap& createdItems,
                                                       const QList<QByteArray>& removedPaths,
                                                       const QList<QByteArray>& processedPaths) {
  commands_->updateOnOperationComplete(createdItems, removedPaths, processedPaths);
}
void DoCollectionController::setSelected(bool selected, FileSystemItem& item) { commands_->setSelected(selected, item); }
void DoCollectionController::operationModelDidFinishWithUI(bool withUI) {
  commands_->operationModelDidFinishWithUI(withUI);
}
void DoCollectionController::actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) {
  commands_->actionTypeMenuControllerDidChangeAction(controller);
}
void DoCollectionController::onMainActionButtonPressed() { commands_->onMainActionButtonPressed(); }
void DoCollectionController::doRemoveFiles() { commands_->doRemoveFiles(); }
void DoCollectionController::doMoveFiles() { commands_->doMoveFiles(); }
void DoCollectionController::doCopyFiles() { commands_->doCopyFiles(); }
bool DoCollectionController::isProcessingFiles() const { return commands_->isProcessingFiles(); }
bool DoCollectionController::validateMenuItem(SelectedCommands::MenuCommand command) const {
  return commands_->validateMenuItem(command);
}
bool DoCollectionController::canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) {
  return commands_->canPerformMainMenuAction(action, menuItem);
}
void DoCollectionController::performMainMenuAction(MainMenuAction action) { commands_->performMainMenuAction(action); }

// ------------------------------------------------------------------ Queries

int64_t DoCollectionController::getCollectedCount() const { return static_cast<int64_t>(entries_.size()); }

// What the chosen action handles of the listed items: for a removal what it
// would free (a file with another link left outside them stays on disk), for
// a move or a copy all they hold, as a copy writes every file whole.
int64_t DoCollectionController::getTotalSize() const {
  if (commands_->actionTypeMenuController().action() == CollectionAction::remove) return FreedBytes::ofItems(items());
  // addOneItem keeps entries from lying inside one another, so a file is not counted once by
  // itself and again through its folder.
  int64_t total = 0;
  for (const SelectedEntries::Entry& entry : entries_.entries()) total += entry.item->gettotalsize();
  return total;
}

bool DoCollectionController::leavesOutUnread() const {
  // One such item is enough to mark the whole total; an empty list gives false.
  return std::any_of(entries_.entries().begin(), entries_.entries().end(),
                     [](const SelectedEntries::Entry& entry) { return entry.item->leavesOutUnread(); });
}

bool DoCollectionController::getPathsArray(QList<QByteArray>& paths) const {
  // Paths are added to those the caller's list already holds, and the result tells whether that
  // list ends up non-empty. Pass an empty one to learn whether anything is collected.
  paths.reserve(paths.size() + static_cast<qsizetype>(entries_.size()));
  for (const SelectedEntries::Entry& entry : entries_.entries()) paths.append(entry.path);
  return !paths.isEmpty();
}

int64_t DoCollectionController::getIndexOfFileInCollection(const FileSystemItem& item) const {
  // The item itself answers most asks without its path being built.
  if (const int64_t position = entries_.indexOfItem(&item); position >= 0) return position;
  // The path also finds an entry that holds another object for the same file.
  return entries_.indexOfPath(item.fullPath());
}

std::vector<FileSystemItem*> DoCollectionController::listSelectedItems() const {
  if (!listProxyController_) return {};
  // No answer from the list reads as no selection.
  return listProxyController_->getSelectedItems().value_or(std::vector<FileSystemItem*>{});
}

bool DoCollectionController::isParentOfItemInCollection(const FileSystemItem& item, FileSystemItem** resParent) const {
  const int64_t position = entries_.indexOfContainer(item.fullPath());
  if (position < 0) return false;
  // resParent may be null, and it is left untouched when the result is false. The pointer handed
  // out is borrowed from the entry.
  if (resParent) *resParent = entries_.at(static_cast<size_t>(position)).item.get();
  return true;
}

bool DoCollectionController::isFilePathInCollection(const QByteArray& path) const {
  // True for an entry and for what lies beneath one: with /a/b listed, both /a/b and /a/b/c are in
  // the collection.
  return entries_.indexOfPath(path) >= 0 || entries_.indexOfContainer(path) >= 0;
}

FileSystemItem* DoCollectionController::getFileItemByPath(const QByteArray& path) const {
  const int64_t position = entries_.indexOfPath(path);
  return position < 0 ? nullptr : entries_.at(static_cast<size_t>(position)).item.get();
}

std::vector<FileSystemItem*> DoCollectionController::items() const {
  // The pointers are borrowed and stand in list order, so an index into the result is also a
  // position in entries_.
  std::vector<FileSystemItem*> items;
  items.reserve(entries_.size());
  for (const SelectedEntries::Entry& entry : entries_.entries()) items.push_back(entry.item.get());
  return items;
}

// ----------------------------------------------------------------- Adding

bool DoCollectionController::addItemsToCollection(const std::vector<FileSystemItem*>& items) {
  // Collects the paths that were really taken, so that the panel and the list view refresh once
  // after the loop instead of once per item.
  QList<QByteArray> addedPaths;
  addedPaths.reserve(static_cast<qsizetype>(items.size()));
  entries_.reserve(items.size());
  for (FileSystemItem* item : items) {
    if (item) addOneItem(item, addedPaths);
  }
  // Each item was null or refused, and a refusal leaves the entries as they were, so there is
  // nothing to refresh.
  if (addedPaths.isEmpty()) return false;
  onAddToCollection();
  if (auto controller = radial()) controller->updateAddedItemsToCollection(addedPaths);
  tellOperationsModelSelectionChanged();
  return true;
}

// Each refusal and clean-up has its alert, shown once for this item while
// the loop waits for it.
bool DoCollectionController::addOneItem(FileSystemItem* item, QList<QByteArray>& addedPaths) {
  // The checks keep entries distinct and not nested. With /a/b listed, adding /a/b or /a/b/c is
  // refused, while adding /a takes /a/b out and puts /a in the list.
  QByteArray path = item->fullPath();
  if (entries_.indexOf(item, path) >= 0) {
    alerts_.alertItemIsInCollection(item->relativePath());
    return false;
  }
  if (const int64_t parent = entries_.indexOfContainer(path); parent >= 0) {
    alerts_.alertParentIsInCollection(entries_.at(static_cast<size_t>(parent)).item->relativePath(),
                                      item->relativePath());
    return false;
  }
  // Inner entries leave before the new one is appended, so the list does not hold a folder and its
  // contents at once. This step comes after both refusals, so a refused item costs no entry.
  if (removeEntriesInside(path)) alerts_.alertRemovedChildren(item->relativePath());
  item->setCollected(true);
  // The path is copied here before the next line moves it into the entry; in the other order a
  // moved-from path would be reported.
  addedPaths.append(path);
  entries_.append(ItemRef(item), std::move(path));
  return true;
}

bool DoCollectionController::addItemsByFilePaths(const QList<QByteArray>& paths) {
  // Paths become items first and then meet the same refusals and alerts as items added directly.
  return addItemsToCollection(itemsTakenByFilePaths(paths));
}

// --------------------------------------------------------------- Removing

QList<QByteArray> DoCollectionController::takeEntries(const std::vector<size_t>& ascending) {
  // The positions must be ascending, distinct and below the number of entries, as they are used
  // directly. The returned paths let a caller name the entries to the diagram after they have left
  // the list.
  QList<QByteArray> paths;
  paths.reserve(static_cast<qsizetype>(ascending.size()));
  for (size_t position : ascending) {
    const SelectedEntries::Entry& entry = entries_.at(position);
    entry.item->setCollected(false);
    paths.append(entry.path);
  }
  // All entries go in one step after the loop, since removing them inside it would shift the later
  // ones: with positions 1 and 3, taking out 1 first would move the entry at 3 to 2.
  entries_.removeAt(ascending);
  // The review's ticks are these entries, whichever way they go (a rescan
  // replacing the tree, a run, the diagram, a list): its button follows.
  if (!paths.isEmpty()) tellOperationsModelSelectionChanged();
  return paths;
}

void DoCollectionController::removeFromCollectionItems(const std::vector<FileSystemItem*>& items) {
  std::vector<size_t> positions;
  for (FileSystemItem* item : items) {
    if (!item) continue;
    // Items that are not listed are skipped. Two pointers may lead to the same entry; the repeated
    // position is dropped in removeFromCollectionItemAtIndexes.
    if (const int64_t position = getIndexOfFileInCollection(*item); position >= 0) {
      positions.push_back(static_cast<size_t>(position));
    }
  }
  removeFromCollectionItemAtIndexes(std::move(positions));
}

void DoCollectionController::removeFromCollectionItem(FileSystemItem* item) { removeFromCollectionItems({item}); }

void DoCollectionController::removeFromCollectionItemAtIndexes(std::vector<size_t> positions) {
  // Brings any positions into the form takeEntries needs. With 4 entries, the input 5, 1, 1, 4 is
  // sorted to 1, 1, 4, 5, loses its duplicate to become 1, 4, 5, and is then cut from the first
  // position that is not below 4, which leaves 1.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  // lower_bound relies on the sort above; run earlier it could cut valid positions or keep ones
  // past the end.
  positions.erase(std::lower_bound(positions.begin(), positions.end(), entries_.size()), positions.end());
  const QList<QByteArray> paths = takeEntries(positions);
  // The diagram and the footer refresh even when no position was left, while the list view reloads
  // only if an entry really went.
  if (auto controller = radial()) controller->updateRemovedItemsInCollection(paths);
  updatePreviewsInCollection();
  redrawDiagram();
  if (!paths.isEmpty() && listProxyController_) listProxyController_->updateContent();
}

void DoCollectionController::removeChildrenOfFolderItem(FolderSystemItem* folder) {
  if (!folder) return;
  std::vector<size_t> inside;
  for (size_t position = 0; position < entries_.size(); ++position) {
    // Goes by the parent relation in the tree, not by comparing paths. Walking upwards from 0
    // gives the positions in the ascending order takeEntries needs.
    if (entries_.at(position).item->isMyParent(folder)) inside.push_back(position);
  }
  if (inside.empty()) return;
  takeEntries(inside);
  updatePreviewsInCollection();
  redrawDiagram();
}

bool DoCollectionController::removeItemChildrenInCollection(const FileSystemItem& item) {
  return removeEntriesInside(item.fullPath());
}

bool DoCollectionController::removeEntriesInside(const QByteArray& path) {
  const std::vector<size_t> inside = entries_.indexesInside(path);
  // The result tells addOneItem whether to show its alert about removed children, so it is true
  // only when entries were taken out.
  if (inside.empty()) return false;
  takeEntries(inside);
  // The footer is not refreshed at this point: when an item is being added, onAddToCollection does
  // that after the whole batch.
  redrawDiagram();
  return true;
}

void DoCollectionController::cleanRemovedFilesFromCollection(const QList<QByteArray>& paths) {
  std::vector<size_t> positions;
  for (const QByteArray& path : paths) {
    // Paths that are not entries themselves are skipped, even when they lie inside a listed
    // folder.
    if (const int64_t position = entries_.indexOfPath(path); position >= 0) {
      positions.push_back(static_cast<size_t>(position));
    }
  }
  if (positions.empty()) return;
  std::sort(positions.begin(), positions.end());
  // A path given twice yields the same position twice, and takeEntries must not handle one entry
  // two times.
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  takeEntries(positions);
  updatePreviewsInCollection();
  redrawDiagram();
}

void DoCollectionController::doEraseCollection() {
  // Empties the list without takeEntries, so the unmarking, the gathering of paths and the word to
  // the operations model are done here. It runs in full on an empty list too.
  QList<QByteArray> paths;
  paths.reserve(static_cast<qsizetype>(entries_.size()));
  for (const SelectedEntries::Entry& entry : entries_.entries()) {
    entry.item->setCollected(false);
    paths.append(entry.path);
  }
  // Comes after the loop because the marks and paths are reached through the entries, which are
  // gone from here on.
  entries_.clear();
  if (auto controller = radial()) controller->updateRemovedItemsInCollection(paths);
  updatePreviewsInCollection();
  redrawDiagram();
  if (listProxyController_) listProxyController_->updateContent();
  tellOperationsModelSelectionChanged();
}

void DoCollectionController::onAllowRemovingHiddenFilesStateChanged() {
  // When hidden files may be removed no entry has to leave, and an empty list has none to lose, so
  // only the list view is refreshed.
  if (RateDialog::allowRemovingHiddenFiles() || entries_.empty()) {
    if (listProxyController_) listProxyController_->updateContent();
    return;
  }
  // The hidden items are gathered first and removed afterwards, since removing them changes the
  // entries being walked.
  std::vector<FileSystemItem*> hidden;
  for (const SelectedEntries::Entry& entry : entries_.entries()) {
    if (entry.item->isTopHiddenFlag()) hidden.push_back(entry.item.get());
  }
  if (hidden.empty()) {
    if (listProxyController_) listProxyController_->updateContent();
    // No entry leaves on this path, so takeEntries does not run and the model has to be told
    // directly.
    tellOperationsModelSelectionChanged();
  } else {
    // Taking the entries out tells the model.
    removeFromCollection(hidden);
  }
}

// ------------------------------------------------------------- Refreshing

void DoCollectionController::setIsDragging(bool dragging) {
  isDragging_ = dragging;
  updateSelectionInfoAndDnDArea();
}

void DoCollectionController::updateSelectionInfoAndDnDArea() {
  if (selectedInfoContainer_) selectedInfoContainer_->setHidden(entries_.empty() || isDragging_);
  if (dropView_) dropView_->setHidden(true);
}

// The footer shows while the list holds something, even during a drag.
void DoCollectionController::updatePreviewsInCollection() {
  updateSelectionInfoAndDnDArea();
  if (chooseActionTypeBtn_) chooseActionTypeBtn_->setEnabled(!entries_.empty());
  // Has to follow updateSelectionInfoAndDnDArea, whose drag rule it overrides: with two entries
  // and a drag under way, that call hides the footer and this line shows it again.
  if (selectedInfoContainer_) selectedInfoContainer_->setHidden(entries_.empty());
  showTotals(currentTotals());
  updateState();
}

void DoCollectionController::updateSizesFromTree() {
  const Totals totals = currentTotals();
  // Passes totals on only when the size, the count or the unread flag differs from what was last
  // shown: 300 bytes in 2 items sends nothing again until, say, the size becomes 310.
  // updatePreviewsInCollection sends them regardless.
  if (totals != shownTotals_) showTotals(totals);
}

DoCollectionController::Totals DoCollectionController::currentTotals() const {
  // The values are matched to the fields of Totals by position, so their order here has to follow
  // the order of the fields.
  return {getTotalSize(), getCollectedCount(), leavesOutUnread()};
}

void DoCollectionController::showTotals(const Totals& totals) {
  // Remembered even when no callback is set, as updateSizesFromTree compares with this value.
  shownTotals_ = totals;
  if (selectionInfoUpdate_) selectionInfoUpdate_(totals.size, totals.count, totals.leavesOutUnread);
}

void DoCollectionController::onAddToCollection() {
  // The diagram, the footer and the list view may each be absent while items are added; the steps
  // for an absent one are skipped.
  if (auto controller = radial()) controller->updateRadialView();
  updatePreviewsInCollection();
  if (listProxyController_) listProxyController_->reloadWithSaveSelection(true);
}

void DoCollectionController::redrawDiagram() {
  if (auto controller = radial()) controller->setNeedsDisplayRadialViewandSelection();
}

void DoCollectionController::tellOperationsModelSelectionChanged() {
  if (operationsModelSelectionChanged_) operationsModelSelectionChanged_();
}

QString DoCollectionController::actionButtonTitle(int action) const {
  // Keeps the cast within the three actions: 0, 1 and 2 get a title, while -1 or 3 gives an empty
  // one.
  if (action < 0 || action > 2) return {};
  return ActionTypeContextMenuControllerLocalizable::actionButtonTitle(static_cast<CollectionAction>(action));
}
