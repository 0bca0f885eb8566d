/*
 * Decides which of the diagram's menu commands are enabled, sets their titles and ticks, and runs
 * them. A command goes through perform, which validates it again and then dispatches it; the
 * commands gather their objects from the pointed sector, the selected sectors, the file list's
 * selection or the diagram's root, and pass them to the Selected list, the tree controller or the
 * diagram's controller. The rules at the end are shared by validation and execution. Nothing is
 * cached here, so an answer holds only for the controller's state at that moment.
 */
#include "diagram/DiagramCommands.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <iterator>

#include "diagram/DiagramCollection.h"
#include "diagram/DiagramPasteboard.h"
#include "diagram/DiagramRightPane.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "foundation/ProductIdentity.h"
#include "foundation/RateDialog.h"
#include "operations/FileSystemItemSelection.h"
#include "scan/FolderItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/TopLevelItem.h"

namespace {

// Set as they stand: these two titles do not come from a strings table.
const QString kSelectTitle = QStringLiteral("Select");
const QString kDeselectTitle = QStringLiteral("Deselect");

void setCheckMark(QAction& item, bool checked) {
  item.setCheckable(true);
  item.setChecked(checked);
}

// Not in the Selected list, itself or through a listed folder above it.
bool isUnlisted(const FileSystemItem* item) { return item && !item->isCollected() && !item->isTopCollected(); }

}  // namespace

// ---------------------------------------------------------------- Validation

bool DiagramCommands::validateMenuItem(Command command) const {
  switch (command) {
    case Command::removeSelectedFile:
      return isItemRemovable(controller_.m_pCurPointedSector()->m_pItem());
    case Command::removeSelectedBiggestFile:
    case Command::moveToFolderAction:
      return areSelectedFilesRemovable();
    case Command::copyToFolderAction:
      return areSelectedFilesCanPerformAction(CollectionAction::copy);
    case Command::revealInFinder:
    case Command::getInformation:
    case Command::openQuickLook:
      return true;
    case Command::showDiskStructure:
    case Command::moveUpToParentFolderDiskStructure:
      return canGoUp();
    case Command::addToFavorite:
      // The whole path is worked out just to see whether there is one, so the item is enabled by
      // the same rule that addToFavorite later runs by.
      return !controller_.isReviewWindowVisible() && getFolderPathForAddToFavorite().has_value();
    case Command::selectDeselectCurrentPointedSector:
      return isSelectDeselectEnabled();
    case Command::moveToCollection:
      return !itemsToChangeSelection().empty();
    case Command::switch2BiggestTable:
    case Command::switch2InfoPanel:
      return !isPreferencesVisible() && !controller_.isReviewWindowVisible();
    case Command::openHelpAction:
      return ProductIdentity::canOpenHelp();
    case Command::changeNeedShowNewsAutomatically:
    case Command::copy:
      return true;
  }
  // Reached only by a value that no case handles; such a command counts as disabled.
  return false;
}

// The title or tick is set before the enabled state is worked out, so a disabled item still shows
// its current wording and mark.
bool DiagramCommands::validateMenuItem(Command command, QAction& item) const {
  switch (command) {
    case Command::selectDeselectCurrentPointedSector:
      item.setText(pointedReadsDeselect() ? kDeselectTitle : kSelectTitle);
      break;
    case Command::moveToCollection:
      item.setText(isAllItemsSelectedInArray(itemsToChangeSelection()) ? kDeselectTitle : kSelectTitle);
      break;
    case Command::switch2BiggestTable:
    case Command::switch2InfoPanel:
      setCheckMark(item, isSegmentChecked(command));
      break;
    case Command::changeNeedShowNewsAutomatically:
      setCheckMark(item, RateDialog::isNeedShowNewsAutomatically());
      break;
    default:
      break;
  }
  return validateMenuItem(command);
}

bool DiagramCommands::canGoUp() const {
  const auto& root = controller_.rootItem();
  // The tree's topmost folder has no parent, so there is nothing to go up to from it.
  return !controller_.isReviewWindowVisible() && root && root->getParent() && !isPreferencesVisible();
}

bool DiagramCommands::isSelectDeselectEnabled() const {
  const DiagramObject& pointed = controller_.m_pCurPointedSector()->m_pItem();
  if (!canObjectBeCollected(pointed)) return false;
  const auto list = controller_.collection();
  // Dereferencing is possible because canObjectBeCollected refuses an object without an item. An
  // item inside a listed folder is covered by that folder and cannot be toggled on its own.
  return !(list && list->isParentOfItemInCollection(*pointed.item()));
}

bool DiagramCommands::pointedReadsDeselect() const {
  const FileSystemItem* item = controller_.m_pCurPointedSector()->m_pItem().item();
  if (!item) return false;
  if (item->isCollected()) return true;
  const auto list = controller_.collection();
  // An item inside a listed folder reads as selected too, although isSelectDeselectEnabled keeps
  // the command disabled for it.
  return list && list->isParentOfItemInCollection(*item);
}

bool DiagramCommands::isSegmentChecked(Command command) const {
  const auto pane = controller_.rightPane();
  if (!pane) return false;
  // Segment 1 is the table of biggest files and segment 0 the information panel. Without a pane
  // neither command is ticked.
  return pane->selectedSegment() == (command == Command::switch2BiggestTable ? 1 : 0);
}

void DiagramCommands::perform(Command command, QAction* sender) {
  // Checked at the moment of the call: a command whose conditions have gone since its menu item
  // was enabled does nothing.
  if (!validateMenuItem(command)) return;
  runCommand(command, sender);
}

void DiagramCommands::runCommand(Command command, QAction* sender) {
  switch (command) {
    case Command::showDiskStructure:
      return showDiskStructure();
    case Command::moveUpToParentFolderDiskStructure:
      return moveUpToParentFolderDiskStructure();
    case Command::copy:
      return copy();
    case Command::selectDeselectCurrentPointedSector:
      return selectDeselectCurrentPointedSector();
    case Command::moveToCollection:
      return moveToCollection();
    case Command::removeSelectedFile:
      return removeSelectedFile();
    case Command::removeSelectedBiggestFile:
      return removeSelectedBiggestFile();
    case Command::moveToFolderAction:
      return moveToFolderAction();
    case Command::copyToFolderAction:
      return copyToFolderAction();
    case Command::revealInFinder:
      return revealInFinder();
    case Command::getInformation:
      return getInformation();
    case Command::openQuickLook:
      return openQuickLook();
    case Command::addToFavorite:
      return addToFavorite();
    case Command::changeNeedShowNewsAutomatically:
      return changeNeedShowNewsAutomatically(sender);
    case Command::openHelpAction:
      return openHelpAction();
    case Command::switch2BiggestTable:
      return controller_.switch2BiggestTable();
    case Command::switch2InfoPanel:
      return controller_.switch2InfoPanel();
  }
}

// ---------------------------------------------------------------- Going back up

void DiagramCommands::showDiskStructure() {
  const auto& root = controller_.rootItem();
  if (!root || !root->getParent()) return;
  // This jumps to the top of the tree in one step: from C in A/B/C it goes to A, while
  // moveUpToParentFolderDiskStructure goes to B. The cast is needed because the top parent is not
  // handed out as a folder, unlike the direct parent.
  controller_.startDrillOutAnimation(dynamic_cast<FolderSystemItem*>(root->getTopParent()));
}

void DiagramCommands::moveUpToParentFolderDiskStructure() {
  const auto& root = controller_.rootItem();
  if (!root || !root->getParent()) return;
  controller_.startDrillOutAnimation(root->getParent());
}

// ---------------------------------------------------------------- Copy

std::optional<QString> DiagramCommands::copyText() const {
  DiagramObject object = controller_.m_pCurPointedSector()->m_pItem();
  const auto& selected = controller_.selectedSectors();
  if (!object && !selected.empty()) object = DiagramObject::forItem(selected.front().item);
  // The fallback order is the pointed object, then the first selected sector, then the root. A
  // space marker has no path of its own, so the root stands in for it, even when sectors are
  // selected.
  if (!object || object.isMarker()) object = controller_.getRootObject();
  if (const FileSystemItem* item = object.item()) {
    const QString path = QFile::decodeName(item->getFullPath());
    if (item->isHidden()) return QStringLiteral("Hidden items at ") + path;
    if (item->isUnscanned() || item->isInaccessible() || item->isPurgeable()) {
      const QString description = item->getDesc();
      // These kinds are copied as their description instead of a path. An empty description gives
      // no text at all; it does not fall back to the path.
      return description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    }
    return path;
  }
  if (const TopLevelItem* entry = object.entry()) return QFile::decodeName(entry->getFullPath());
  return std::nullopt;
}

void DiagramCommands::copy() {
  QClipboard* board = QGuiApplication::clipboard();
  const std::optional<QString> text = copyText();
  // All checks come before the clipboard is cleared, so a command with nothing to copy leaves its
  // old contents in place.
  if (!board || !text || text->isEmpty()) return;
  board->clear();
  DiagramPasteboard::writeFilePaths({*text}, *board);
}

// ---------------------------------------------------------------- The Selected list

void DiagramCommands::selectDeselectCurrentPointedSector() {
  const DiagramObject& pointed = controller_.m_pCurPointedSector()->m_pItem();
  const auto list = controller_.collection();
  if (!list || !canObjectBeCollected(pointed)) return;
  FileSystemItem* item = pointed.item();
  // Only the item's own listing decides here. An item inside a listed folder would take the adding
  // branch, which is why validation has to refuse it beforehand.
  if (item->isCollected()) {
    list->removeFromCollectionItems({item});
  } else {
    list->addItemsToCollection({item});
  }
}

void DiagramCommands::moveToCollection() {
  const auto list = controller_.collection();
  const Items items = itemsToChangeSelection();
  if (!list || items.empty()) return;
  // A mixed selection is completed before it is ever cleared: with A listed and B and C not, this
  // call adds B and C, and once they are listed the next call removes all three.
  if (isAllItemsSelectedInArray(items)) {
    list->removeFromCollectionItems(items);
    return;
  }
  // Selecting makes every item listed: those listed already (or inside a
  // listed folder) need nothing, and are no refusal to alert about.
  Items unlisted;
  std::copy_if(items.begin(), items.end(), std::back_inserter(unlisted), isUnlisted);
  list->addItemsToCollection(unlisted);
}

void DiagramCommands::removeSelectedFile() {
  const DiagramObject& pointed = controller_.m_pCurPointedSector()->m_pItem();
  const auto list = controller_.collection();
  // Works on the pointed object alone and leaves the selected sectors out, unlike
  // removeSelectedBiggestFile, which gathers both.
  if (list && isItemRemovable(pointed)) list->doDeleteItemsToTrash({pointed.item()});
}

void DiagramCommands::removeSelectedBiggestFile() {
  const auto list = controller_.collection();
  // The items are gathered anew by the remove rule, so those in the selection that may not be
  // removed are left out and the rest still go to the trash.
  const Items items = getSelectedItemsForAction(CollectionAction::remove);
  if (list && !items.empty()) list->doDeleteItemsToTrash(items);
}

void DiagramCommands::moveToFolderAction() {
  const auto list = controller_.collection();
  const Items items = getSelectedItemsForAction(CollectionAction::move);
  if (list && !items.empty()) list->doMoveFilesFromArray(items);
}

void DiagramCommands::copyToFolderAction() {
  // Gathered by the copy rule that enables the item: a protected or hidden
  // item may be copied though it may not be removed.
  const auto list = controller_.collection();
  const Items items = getSelectedItemsForAction(CollectionAction::copy);
  if (list && !items.empty()) list->doCopyFilesToFolderForItems(items);
}

bool DiagramCommands::appMainWindowWithHandle(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  // Returning false leaves the key unhandled for the caller. True is given only when there was
  // something to select or deselect; Key_Enter is the keypad's key.
  if (itemsToChangeSelection().empty()) return false;
  moveToCollection();
  return true;
}

// ---------------------------------------------------------------- The file manager and the preview

DiagramObject DiagramCommands::pointedOrRoot() const {
  const DiagramObject& pointed = controller_.m_pCurPointedSector()->m_pItem();
  // Selected sectors are not considered here, unlike in copyText, and a pointed space marker is
  // passed on as it is.
  return pointed ? pointed : controller_.getRootObject();
}

void DiagramCommands::revealInFinder() {
  controller_.openFileItemsInFinder(std::vector<DiagramObject>{pointedOrRoot()});
}

void DiagramCommands::getInformation() {
  controller_.openItemInfoInFinder(std::vector<DiagramObject>{pointedOrRoot()});
}

void DiagramCommands::openQuickLook() {
  const DiagramObject& pointed = controller_.m_pCurPointedSector()->m_pItem();
  // A copy, so that putting the root in its place below leaves the pointed sector unchanged.
  DiagramObject candidate = pointed;
  if (!pointed && controller_.selectedSectors().empty()) candidate = controller_.getRootObject();
  const DiagramObject::Kind kind = candidate.kind();
  if (kind == DiagramObject::Kind::occupiedSpace || kind == DiagramObject::Kind::freeSpace) {
    // Occupied and free space are not files, so the root they belong to is previewed instead.
    candidate = controller_.getRootObject();
  }
  // The unscanned rest has nothing on disk to preview; selected sectors
  // without a pointed one are previewed by their list.
  if (!candidate || candidate.kind() == DiagramObject::Kind::unscannedSpace) return;
  controller_.openQuickLookInFinder({candidate});
}

// ---------------------------------------------------------------- Favourites, settings, help

std::optional<QByteArray> DiagramCommands::getFolderPathForAddToFavorite() const {
  // The first object found is the only one tried: a pointed file gives no path, even if a folder
  // is selected or the root would qualify. With nothing pointed, the first selected sector counts
  // only if it is a folder; otherwise the root is taken.
  DiagramObject candidate = controller_.m_pCurPointedSector()->m_pItem();
  if (!candidate) {
    const auto& selected = controller_.selectedSectors();
    FileSystemItem* first = selected.empty() ? nullptr : selected.front().item;
    candidate = dynamic_cast<FolderSystemItem*>(first) ? DiagramObject::forItem(first) : controller_.getRootObject();
  }
  if (!isFavoriteCandidate(candidate)) return std::nullopt;
  if (const FileSystemItem* item = candidate.item()) return item->getFullPath();
  // With no item, isFavoriteCandidate has accepted the object only for its folder entry, so the
  // entry cannot be null here.
  return candidate.entry()->getPathBytes();
}

bool DiagramCommands::isFavoriteCandidate(const DiagramObject& object) const {
  const auto tree = controller_.treeController();
  if (!tree) return false;
  if (const FileSystemItem* item = object.item()) {
    // A folder that is already a favourite is refused, so the command becomes disabled once its
    // folder has been added. The same check applies to a folder entry below.
    return item->isDir() && !item->isPack() && !item->isTopTrashFlag() && !item->isTopHiddenFlag() &&
           !item->isVol() && !tree->isFolderAtPathInFavorite(item->getFullPath());
  }
  const auto* folder = dynamic_cast<const FolderItem*>(object.entry());
  return folder && !tree->isFolderAtPathInFavorite(folder->getPathBytes());
}

void DiagramCommands::addToFavorite() {
  const std::optional<QByteArray> path = getFolderPathForAddToFavorite();
  const auto tree = controller_.treeController();
  if (path && tree) tree->addToFavoriteFolderWithPath(*path);
}

void DiagramCommands::changeNeedShowNewsAutomatically(QAction* sender) {
  const bool value = !RateDialog::isNeedShowNewsAutomatically();
  RateDialog::setIsNeedShowNewsAutomatically(value);
  // The tick is set from the value just stored, so the item is right without being validated
  // again. The sender may be null when the command does not come from a menu item.
  if (sender) setCheckMark(*sender, value);
}

void DiagramCommands::openHelpAction() { ProductIdentity::openHelp(); }

// ---------------------------------------------------------------- Rules

bool DiagramCommands::canObjectBeCollected(const DiagramObject& object) const {
  const FileSystemItem* item = object.item();
  // A volume only ever shows as a root; it is never listed itself.
  if (!item || item->isVol()) return false;
  if (!FileSystemItemSelection::isItemSelectable(*item)) return false;
  // The setting lifts only the two hidden checks. An unscanned, inaccessible or purgeable item
  // stays refused whatever its value.
  const bool hiddenAllowed = RateDialog::allowRemovingHiddenFiles();
  if (item->isHidden() && !hiddenAllowed) return false;
  if (item->isUnscanned() || item->isFileVaultDir()) return false;
  if (item->isTopHiddenFlag() && !hiddenAllowed) return false;
  return !item->isInaccessible() && !item->isPurgeable();
}

bool DiagramCommands::canSelectedBeCollected() const {
  for (const auto& sector : controller_.selectedSectors()) {
    // One item that qualifies is enough; the others are not looked at.
    if (canObjectBeCollected(sector.item)) return true;
  }
  return false;
}

bool DiagramCommands::canPerformCollectionAction(CollectionAction action, const DiagramObject& object) const {
  const FileSystemItem* item = object.item();
  // An item without a parent is the top of its tree and has no folder to be taken from, so no
  // action applies to it, copying included.
  return item && !item->isVol() && FileSystemItemSelection::canPerformWithAction(*item, action) && item->getParent();
}

bool DiagramCommands::isItemRemovable(const DiagramObject& object) const {
  return canPerformCollectionAction(CollectionAction::remove, object);
}

bool DiagramCommands::areSelectedFilesCanPerformAction(CollectionAction action) const {
  // One qualifying object enables the command, which may then act on only part of the selection:
  // getSelectedItemsForAction leaves out the objects that fail the rule.
  if (canPerformCollectionAction(action, controller_.m_pCurPointedSector()->m_pItem())) return true;
  for (const auto& sector : controller_.selectedSectors()) {
    if (canPerformCollectionAction(action, DiagramObject::forItem(sector.item))) return true;
  }
  return false;
}

bool DiagramCommands::areSelectedFilesRemovable() const {
  return areSelectedFilesCanPerformAction(CollectionAction::remove);
}

DiagramCommands::Items DiagramCommands::getSelectedItemsForAction(CollectionAction action) const {
  Items items;
  if (!areSelectedFilesCanPerformAction(action)) return items;
  const DiagramObject& pointed = controller_.m_pCurPointedSector()->m_pItem();
  if (canPerformCollectionAction(action, pointed)) items.push_back(pointed.item());
  for (const auto& sector : controller_.selectedSectors()) {
    // The pointed item was already decided above, so a sector for the same item must not add it
    // twice. With F pointed, F, P and G selected and P refused by the rule, the result is F, G.
    if (sector.item == pointed.item()) continue;
    if (canPerformCollectionAction(action, DiagramObject::forItem(sector.item))) items.push_back(sector.item);
  }
  return items;
}

DiagramCommands::Items DiagramCommands::itemsToChangeSelection() const {
  Items items;
  const auto list = controller_.collection();
  // While the tree on screen is still being walked, the lists take nothing
  // into the Selected list or out of it (their tick boxes, menus and drags
  // refuse), and neither does this command.
  if (!list || controller_.isSelectedScanningRoot()) return items;
  for (FileSystemItem* item : list->listSelectedItems()) {
    // Items that may not be listed are dropped without notice and the rest keep their list order,
    // so an empty result means there is nothing to change.
    if (canObjectBeCollected(item)) items.push_back(item);
  }
  return items;
}

bool DiagramCommands::isAllItemsSelectedInArray(const Items& items) {
  // An empty list also counts as all selected, so a caller that acts on the answer must rule out
  // emptiness first, as moveToCollection does.
  return std::none_of(items.begin(), items.end(), isUnlisted);
}

int DiagramCommands::getItemIndex(const DiagramObject& object) const {
  const FolderSystemItem* root = controller_.diagramRoot().folder();
  if (!root || !object.item()) return -1;
  for (int index = 0; index < root->numberOfChildren(); ++index) {
    // Compared by pointer among the root's direct children only: the third child gives 2, while an
    // item deeper in the tree, or the root itself, gives -1.
    if (root->childAtIndex(index) == object.item()) return index;
  }
  return -1;
}
