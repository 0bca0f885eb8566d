// The main window controller's commands, its folder lists as the sidebar
// shows them, and the updates of every tree after file operations.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QUrl>

#include "diagram/DiagramCollection.h"
#include "diagram/DiagramObject.h"
#include "diagram/RadialController.h"
#include "scan/CModel.h"
#include "scan/FFoldersController.h"
#include "scan/FolderItem.h"
#include "scan/RecentsController.h"
#include "scan/VolumeItem.h"
#include "selected/FilesDraggableView.h"
#include "shell/CSTreeController.h"
#include "shell/MainMenuControllerLocalizable.h"
#include "shell/MainRightPane.h"
#include "shell/ScanFolderPanel.h"
#include "shell/VolumesTableController.h"
#include "windows/ZVAboutWC.h"

namespace {

// Commands here turn a path or the sidebar's selected entry into a volume, a favourite or a recent
// folder, and act on the entry found. A change to a folder list runs in a fixed order: the list is
// changed, saved, the sidebar refilled, and then the row selected. A scan comes after that,
// because it starts from whatever the sidebar has selected. File operations take another path:
// tellEveryTree() hands each change to the volumes and both folder lists, and the sidebar is
// refilled if one of them reports a change. Menu validation reads the same selection, and the
// running scan as well.
const QString kRescanTitle = QStringLiteral("Rescan");
const QString kStopScanningTitle = QStringLiteral("Stop Scanning");
const QString kRemoveFromRecentsTitle = QStringLiteral("Remove Folder from Recents");

}  // namespace

void CSTreeController::actionScanFolder() {
  // The standard panel is put in place on first use, so a panel given through setFolderPanel()
  // beforehand is kept.
  if (!folderPanel_) {
    folderPanel_ = [this] {
      return ScanFolderPanel::chooseFolder(outlets_.mainWindow, QFile::decodeName(homePath_));
    };
  }
  const QByteArray chosen = folderPanel_();
  // An empty path means the user cancelled, and nothing is selected or scanned.
  if (!chosen.isEmpty()) doScanFolder(chosen);
}

void CSTreeController::doScanFolder(const QByteArray& path) { doScanFolder(path, true); }

// Looks for the path among the volumes first, then the favourites, and adds it to the recents only
// when neither has it. A path that is already a volume or a favourite therefore just gets its row
// selected and leaves the lists as they were. With start false the entry is selected but not
// scanned.
void CSTreeController::doScanFolder(const QByteArray& path, bool start) {
  const auto& sidebar = outlets_.mVolsController;
  if (!dirwalker_ || !sidebar) return;
  if (auto volume = dirwalker_->getVolumeItemWithPath(path)) {
    sidebar->selectVolumeByNameOrAny(volume->getPathBytes());
  } else if (auto favourite = outlets_.mFFoldersController ? outlets_.mFFoldersController->getFolderItemByPath(path)
                                                           : nullptr) {
    sidebar->selectVolumeByNameOrAny(favourite->getPathBytes());
  } else {
    const auto& recents = outlets_.mRecentsController;
    // Leaving here also skips startAction(), which would otherwise scan the entry that was
    // selected before.
    if (!recents || !recents->addFolderToList(path, true)) return;
    saveList(recents.get());
    // The sidebar is refilled before the selection, so that the new folder has a row to select.
    fillVolumesTable(false);
    sidebar->selectVolumeByNameOrAny(path);
  }
  if (start) startAction();
}

void CSTreeController::addFoldersAndScanFirst(const std::vector<QByteArray>& paths) {
  if (paths.empty()) return;
  // The others are added first, so the row being scanned stays selected.
  for (size_t at = 1; at < paths.size(); ++at) doScanFolder(paths[at], false);
  // For the paths A, B, C the loop adds B and C without scanning, then A is added, selected and
  // scanned. With a single path the loop does not run at all.
  doScanFolder(paths.front(), true);
}

void CSTreeController::filesDraggableView(FilesDraggableView&, const QList<QUrl>& folders) {
  std::vector<QByteArray> paths;
  for (const QUrl& url : folders) {
    // URLs that give no local path are dropped. If none is left, the empty vector makes
    // addFoldersAndScanFirst() return without doing anything.
    if (const std::optional<QByteArray> path = FilesDraggableView::localPath(url)) paths.push_back(*path);
  }
  addFoldersAndScanFirst(paths);
}

// The recents are asked first, so they win when both lists hold the path. The result is null when
// neither does. The outlets keep ownership of the list returned.
FolderItemsController* CSTreeController::listHolding(const QByteArray& path) const {
  if (outlets_.mRecentsController && outlets_.mRecentsController->getFolderItemByPath(path)) {
    return outlets_.mRecentsController.get();
  }
  if (outlets_.mFFoldersController && outlets_.mFFoldersController->getFolderItemByPath(path)) {
    return outlets_.mFFoldersController.get();
  }
  return nullptr;
}

// A null list is ignored, so callers can pass an outlet that was never set.
void CSTreeController::saveList(FolderItemsController* list) {
  if (list && !list->saveToPreferences()) showSettingsNotSavedAlert();
}

// Works for recents as well as favourites, since the list is found by the selected path. A path in
// neither list changes nothing.
void CSTreeController::actionRemoveFolder() { removeFolderFromFavoriteWithPath(selectedPath()); }

void CSTreeController::removeFolderFromFavoriteWithPath(const QByteArray& path) {
  FolderItemsController* list = listHolding(path);
  if (!list) return;
  // A scan of this very folder is stopped before its entry leaves the list. With no scan running
  // the optional is empty, which never equals a path.
  if (getProcessingVol() == path) stopAction();
  list->removeFolderFromList(path);
  saveList(list);
  fillVolumesTable(false);
}

bool CSTreeController::isSelectedRecentFolder() const {
  // The cast gives null both for no selection and for an entry that is not a FolderItem, and
  // either one answers false.
  const auto folder = std::dynamic_pointer_cast<FolderItem>(selectedItem());
  return folder && outlets_.mRecentsController && outlets_.mRecentsController->getFolderItemByPath(folder->getPathBytes());
}

void CSTreeController::actionAddToFavorites() {
  // The check also guarantees that there is a selected item to dereference.
  if (isSelectedRecentFolder()) addToFavoriteFolderWithPath(selectedItem()->getPathBytes());
}

bool CSTreeController::isFolderAtPathInFavorite(const QByteArray& path) const {
  return outlets_.mFFoldersController && outlets_.mFFoldersController->getFolderItemByPath(path);
}

void CSTreeController::addToFavoriteFolderWithPath(const QByteArray& path) {
  const auto& sidebar = outlets_.mVolsController;
  const auto& favourites = outlets_.mFFoldersController;
  const auto& recents = outlets_.mRecentsController;
  if (!sidebar || !favourites || !dirwalker_) return;
  // A volume or an existing favourite is not added again; its row is only selected.
  if (dirwalker_->getVolumeItemWithPath(path) || favourites->getFolderItemByPath(path)) {
    sidebar->selectVolumeByNameOrAny(path);
    return;
  }
  if (auto recent = recents ? recents->getFolderItemByPath(path) : nullptr) {
    // A recent folder is moved as the same item object, not made anew from its path. The local
    // pointer is still needed after this call, to name the item to the recents for removal.
    const bool taken = static_cast<bool>(favourites->addFolderItemToList(recent));
    recents->removeFolderItemFromList(recent.get());
    saveList(recents.get());
    if (!taken) return;
  } else if (!favourites->addFolderToList(path, true)) {
    return;
  }
  saveList(favourites.get());
  fillVolumesTable(false);
  sidebar->selectVolumeByNameOrAny(path);
}

void CSTreeController::selectVolumeByName(const QByteArray& path) {
  if (outlets_.mVolsController) outlets_.mVolsController->selectVolumeByName(path);
}

bool CSTreeController::outlineListConrtollerWantsToShowGrantAccessDialogueFor(OutlineListConrtoller&,
                                                                              FolderSystemItem* folder) {
  return showSomeFoldersWereNotScannedAlertForItem(folder);
}

// The focus goes to the sidebar's table, not to a menu bar.
void CSTreeController::moveFocusToMenu() {
  if (outlets_.mVolsController && outlets_.mVolsController->getTableView()) {
    outlets_.mVolsController->getTableView()->setFocus(Qt::OtherFocusReason);
  }
}

// Each list is saved on its own, so a failure with the favourites does not keep the recents from
// being saved.
void CSTreeController::SavePrefParameters() {
  saveList(outlets_.mFFoldersController.get());
  saveList(outlets_.mRecentsController.get());
}

void CSTreeController::revealVolumeInFinder() {
  if (auto item = selectedItem(); item && outlets_.mRadialController) {
    outlets_.mRadialController->openFileItemsInFinder(std::vector<DiagramObject>{DiagramObject::forEntry(item)});
  }
}

void CSTreeController::getVolumeInformation() {
  if (auto item = selectedItem(); item && outlets_.mRadialController) {
    outlets_.mRadialController->openItemInfoInFinder(std::vector<DiagramObject>{DiagramObject::forEntry(item)});
  }
}

void CSTreeController::openQuickLook() {
  if (auto item = selectedItem(); item && outlets_.mRadialController) {
    outlets_.mRadialController->openQuickLookInFinder({DiagramObject::forEntry(item)});
  }
}

void CSTreeController::copy() {
  if (outlets_.mRadialController) outlets_.mRadialController->copy();
}

void CSTreeController::showAboutScreen() {
  // Only a window still on screen is reused. One that was closed is replaced below, and the
  // assignment to aboutWindow_ destroys the old object.
  if (QWidget* shown = aboutWindow_ ? aboutWindow_->window() : nullptr; shown && shown->isVisible()) {
    shown->raise();
    shown->activateWindow();
    return;
  }
  if (!windows_.makeAbout) return;
  // The controller owns the About window, which may keep this block; a strong reference in it
  // would make a cycle and neither would be freed.
  std::weak_ptr<CSTreeController> weakSelf = shared_from_this();
  aboutWindow_ = windows_.makeAbout([weakSelf] {
    if (auto self = weakSelf.lock()) self->openContactUsWindow();
  });
  if (aboutWindow_) aboutWindow_->showWindow();
}

void CSTreeController::openContactUsWindow() {
  if (windows_.openContactUs) windows_.openContactUs();
}

void CSTreeController::showOptimizationTools() {
  if (windows_.showOptimizationTools) windows_.showOptimizationTools();
}

void CSTreeController::openNewsWindow() {
  if (outlets_.mainWindow && !outlets_.mainWindow->isActiveWindow()) outlets_.mainWindow->activateWindow();
  if (windows_.openNews) windows_.openNews();
}

void CSTreeController::showPreferences() {
  if (windows_.showPreferences) windows_.showPreferences();
}

// The item may be null, in which case only the enabled state is worked out. Title and visibility
// are set on the item as a side effect.
bool CSTreeController::validateMenuItem(Command command, QAction* item) {
  const auto collection = getCollection();
  const bool reviewOpen = collection && collection->isReviewWindowVisible();
  const auto selected = selectedItem();
  const bool folderSelected = static_cast<bool>(std::dynamic_pointer_cast<FolderItem>(selected));
  switch (command) {
    case Command::scanFolder:
      return !reviewOpen && !isProcessing();
    case Command::toggleStartStopScan:
      if (item) item->setText(isProcessing() ? kStopScanningTitle : MainMenuControllerLocalizable::scan());
      // Stays enabled during a scan, since the same item then stops it.
      return !reviewOpen;
    case Command::removeFolder: {
      const bool recent = isSelectedRecentFolder();
      if (item) {
        item->setText(recent ? kRemoveFromRecentsTitle : MainMenuControllerLocalizable::removeFolderFromFavorites());
        // folderSelected is tested first and guards the dereference of selected. The home folder
        // hides the item when it is a favourite, but not when it is among the recents.
        item->setVisible(folderSelected && (recent || selected->getPathBytes() != homePath_));
      }
      return folderSelected && !reviewOpen;
    }
    case Command::scanSelectedItem:
      // Returns before the title is touched, so during a scan the item keeps the title it had.
      if (isProcessing()) return false;
      if (item) item->setText(selected && selected->isScanned() ? kRescanTitle : MainMenuControllerLocalizable::scan());
      return true;
    case Command::addToFavorites: {
      const bool recent = isSelectedRecentFolder();
      if (item) item->setVisible(recent);
      return recent;
    }
  }
  return false;
}

// What the application moved, copied or put in the Trash changed the free
// space of the disks: their sizes are read again at once.
bool CSTreeController::updateAllAfterRemovingFiles(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) {
  refreshVolumeSizesNow();
  bool changed = false;
  // In these blocks the update stands to the left of ||, so it runs for every tree. Written as
  // "changed || update", the first tree to report a change would keep all later ones from being
  // updated. resItems is shared too, and is handed to each tree in turn.
  tellEveryTree(
      [&](TopLevelItem& volume) { changed = volume.updateRemovingItemsByPaths(paths, resItems) || changed; },
      [&](FolderItemsController& list) {
        bool removedFolder = false;
        if (!list.updateAllAfterRemovingFiles(paths, resItems, &removedFolder)) return;
        changed = true;
        // One of the list's own folders went: the list is stored anew.
        if (removedFolder) saveList(&list);
      });
  if (changed) fillVolumesTable(false);
  return changed;
}

void CSTreeController::treesDidSettleAfterCutAnimation() {
  // The recount comes first, so that the sidebar and the caption beside the bar are both drawn
  // from the new numbers.
  recountUnreadFolders();
  fillVolumesTable(false);
  showUnreadFoldersOfShownEntry();
  if (noScannedStateController_) noScannedStateController_->refreshItemInfoWithTopLevelItem(selectedItem());
}

bool CSTreeController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                   const QByteArray& destinationFolder,
                                                   std::vector<ItemRef>& resItems) {
  refreshVolumeSizesNow();
  bool changed = false;
  tellEveryTree(
      [&](TopLevelItem& volume) { changed = volume.addFileItems(items, destinationFolder, resItems) || changed; },
      [&](FolderItemsController& list) {
        // Unlike after a removal, the list is not saved here, only updated in memory.
        changed = list.updateAllAfterCreatingFiles(items, destinationFolder, resItems) || changed;
      });
  if (changed) fillVolumesTable(false);
  return changed;
}

bool CSTreeController::recordMadeOnDisk(const MadeOnDisk& made) {
  // An empty record returns before the refresh, so the disks are not read for nothing.
  if (made.isEmpty()) return false;
  refreshVolumeSizesNow();
  bool changed = false;
  tellEveryTree([&](TopLevelItem& volume) { changed = volume.recordMadeOnDisk(made) || changed; },
                [&](FolderItemsController& list) { changed = list.recordMadeOnDisk(made) || changed; });
  if (changed) fillVolumesTable(false);
  return changed;
}

// Calls the blocks at once and in order, volumes, recents, favourites, so they may capture the
// caller's locals by reference. A path lying both on a volume and in a listed folder is reported
// to each of them. Without a model or a list outlet, that part is skipped.
void CSTreeController::tellEveryTree(const std::function<void(TopLevelItem&)>& volume,
                                     const std::function<void(FolderItemsController&)>& list) {
  if (dirwalker_) {
    for (const auto& item : dirwalker_->getVolumesInfo()) volume(*item);
  }
  if (outlets_.mRecentsController) list(*outlets_.mRecentsController);
  if (outlets_.mFFoldersController) list(*outlets_.mFFoldersController);
}

// Passes the paths on without refilling the sidebar or reading the volume sizes again; the updates
// above do that for changes on disk.
void CSTreeController::updateAddedItemsToCollection(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  tellEveryTree([&](TopLevelItem& volume) { volume.updateAddedItemsToCollection(paths); },
                [&](FolderItemsController& list) { list.updateAddedItemsToCollection(paths); });
}

void CSTreeController::updateRemovedItemsInCollection(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  tellEveryTree([&](TopLevelItem& volume) { volume.updateRemovedItemsInCollection(paths); },
                [&](FolderItemsController& list) { list.updateRemovedItemsInCollection(paths); });
}
