/*
 * Keeps an ordered list of folder entries and passes file changes on to the scanned tree of each.
 * Loading runs from the stored list through pathFromStored to addFolderToList, and saving turns
 * each entry's path back with storedPath. Removal by path finds the first entry with that path and
 * hands it to removeFolderItemFromList, which also drops entries equal to it. The list saves
 * itself only when removed files made an entry leave, through the virtual saveToPreferences, whose
 * base version stores nothing.
 */
#include "scan/FolderItemsController.h"

#include <QFile>
#include <QVariantList>
#include <algorithm>
#include <optional>

#include "files/FileDisplayName.h"
#include "mounts/FolderFileSystem.h"
#include "scan/FolderItem.h"
#include "scan/UtilmodPaths.h"
#include "settings/UserDefaults.h"

const std::shared_ptr<FolderItem>& FolderItemsController::getFolderItemByIndex(int64_t index) const {
  // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t in the
  // cast and throws as well.
  return mFoldersList.at(static_cast<size_t>(index));
}

// Compares addresses, not paths. kNotFound is the largest int64_t, so a caller has to test for it
// before using the result as an index.
int64_t FolderItemsController::getIndexOfItem(const FolderItem* item) const {
  for (size_t at = 0; at < mFoldersList.size(); ++at) {
    if (mFoldersList[at].get() == item) return static_cast<int64_t>(at);
  }
  return kNotFound;
}

std::shared_ptr<FolderItem> FolderItemsController::getFolderItemByPath(const QByteArray& path) const {
  for (const auto& item : mFoldersList) {
    if (item->getPathBytes() == path) return item;
  }
  return nullptr;
}

std::shared_ptr<FolderItem> FolderItemsController::createFolderItemByPath(const QByteArray& path) {
  if (!FolderFileSystem::ofFolder(path)) return nullptr;
  const QString name = FileDisplayName::displayNameAtPath(QFile::decodeName(path));
  return std::make_shared<FolderItem>(path, name, 0, 0, 0);
}

std::shared_ptr<FolderItem> FolderItemsController::addFolderToList(const QByteArray& path, bool check) {
  // Without `check` the same path may be listed twice.
  if (check && getFolderItemByPath(path)) return nullptr;
  auto item = createFolderItemByPath(path);
  if (item) mFoldersList.push_back(item);
  return item;
}

// Appends the entry as it is, with no look at duplicates. It must not be null, since the other
// methods dereference every entry.
std::shared_ptr<FolderItem> FolderItemsController::addFolderItemToList(std::shared_ptr<FolderItem> item) {
  mFoldersList.push_back(item);
  return item;
}

void FolderItemsController::removeFolderItemFromList(const FolderItem* item) {
  if (!item) return;
  // Held here, so that comparing with it stays valid while entries go.
  std::shared_ptr<FolderItem> keep;
  const int64_t index = getIndexOfItem(item);
  if (index != kNotFound) keep = mFoldersList[static_cast<size_t>(index)];
  // An item that is not itself in the list still removes the entries equal to it; `keep` then
  // stays empty.
  std::erase_if(mFoldersList, [item](const std::shared_ptr<FolderItem>& entry) {
    return entry.get() == item || entry->isEqual(*item);
  });
}

void FolderItemsController::removeFolderFromList(const QByteArray& path) {
  if (auto item = getFolderItemByPath(path)) removeFolderItemFromList(item.get());
}

namespace {

// A path is stored as text when text holds it exactly, else as its bytes
// (a name that is not UTF-8), which the defaults store keeps as they are.
QVariant storedPath(const QByteArray& path) {
  const QString text = QFile::decodeName(path);
  // A name holding the lone byte 0xFF decodes to a replacement character, which encodes to other
  // bytes; the comparison fails and the raw bytes are stored.
  if (QFile::encodeName(text) == path) return text;
  return path;
}

// The reverse of storedPath; an element of another type gives nothing, and the loader skips it.
std::optional<QByteArray> pathFromStored(const QVariant& element) {
  if (element.typeId() == QMetaType::QString) return QFile::encodeName(element.toString());
  if (element.typeId() == QMetaType::QByteArray) return element.toByteArray();
  return std::nullopt;
}

}  // namespace

bool FolderItemsController::initListFromPreferences(const QString& key) {
  const QVariant stored = UserDefaults::standard()->value(key);
  if (stored.typeId() != QMetaType::QVariantList) return false;
  for (const QVariant& element : stored.toList()) {
    // Entries are appended to what the list already holds, and stored duplicates are kept, as
    // `check` is false.
    if (const std::optional<QByteArray> path = pathFromStored(element)) addFolderToList(*path, false);
  }
  return true;
}

bool FolderItemsController::saveListToPreferences(const QString& key) const {
  QVariantList paths;
  for (const auto& item : mFoldersList) paths.append(storedPath(item->getPathBytes()));
  UserDefaults::standard()->setValue(key, paths);
  return UserDefaults::standard()->synchronize();
}

bool FolderItemsController::updateAllAfterRemovingFiles(const QList<QByteArray>& removedPaths,
                                                        std::vector<ItemRef>& resItems, bool* removedFolder) {
  bool dropped = false;
  bool changed = false;
  for (size_t at = mFoldersList.size(); at > 0; --at) {
    if (at > mFoldersList.size()) continue;  // a removal took equal entries with it
    // A copy of the pointer, not a reference: it keeps the entry, and with it entryPath, alive
    // while the list drops it.
    const std::shared_ptr<FolderItem> entry = mFoldersList[at - 1];
    const QByteArray& entryPath = entry->getPathBytes();
    // With /home/x removed, the entries /home/x and /home/x/docs go, while an entry /home stays
    // and only cuts the items out of its tree.
    const bool gone = std::any_of(removedPaths.begin(), removedPaths.end(), [&entryPath](const QByteArray& removed) {
      return removed == entryPath || UtilmodPaths::isFolderParent(removed, nullptr, entryPath, nullptr);
    });
    if (gone) {
      removeFolderItemFromList(entry.get());
      dropped = changed = true;
    } else if (entry->updateRemovingItemsByPaths(removedPaths, resItems)) {
      // Each entry is asked once with every removed path, so that no cut
      // item is handed over twice.
      changed = true;
    }
  }
  // Written on every call, so the caller need not set it beforehand.
  if (removedFolder) *removedFolder = dropped;
  if (dropped) saveToPreferences();
  return changed;
}

bool FolderItemsController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                        const QByteArray& destinationFolder,
                                                        std::vector<ItemRef>& resItems) {
  bool added = false;
  for (const auto& entry : mFoldersList) {
    if (entry->addFileItems(items, destinationFolder, resItems)) added = true;
  }
  return added;
}

bool FolderItemsController::recordMadeOnDisk(const MadeOnDisk& made) {
  bool changed = false;
  // The call stands before `|| changed` on purpose: the other way round, the first change would
  // keep the remaining entries from being told.
  for (const auto& entry : mFoldersList) changed = entry->recordMadeOnDisk(made) || changed;
  return changed;
}

void FolderItemsController::updateAddedItemsToCollection(const QList<QByteArray>& paths) {
  for (const auto& entry : mFoldersList) entry->updateAddedItemsToCollection(paths);
}

void FolderItemsController::updateRemovedItemsInCollection(const QList<QByteArray>& paths) {
  for (const auto& entry : mFoldersList) entry->updateRemovedItemsInCollection(paths);
}
