#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "scan/CopiedFileItem.h"
#include "scan/ItemRef.h"
#include "scan/MadeOnDisk.h"

class FolderItem;

// An ordered list of sidebar folders (favourites or recents), kept in the
// user defaults as an array of path strings. Entries are identified by their
// exact path. Main thread only.
class FolderItemsController {
 public:
  using FolderArray = std::vector<std::shared_ptr<FolderItem>>;
  static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

  FolderItemsController() = default;
  virtual ~FolderItemsController() = default;
  FolderItemsController(const FolderItemsController&) = delete;
  FolderItemsController& operator=(const FolderItemsController&) = delete;

  const FolderArray& getFoldersArray() const { return mFoldersList; }
  int64_t foldersCount() const { return static_cast<int64_t>(mFoldersList.size()); }
  // The caller passes an index below foldersCount().
  const std::shared_ptr<FolderItem>& getFolderItemByIndex(int64_t index) const;
  int64_t getIndexOfItem(const FolderItem* item) const;
  // The first entry whose path is exactly `path`.
  std::shared_ptr<FolderItem> getFolderItemByPath(const QByteArray& path) const;
  // A new entry for an existing folder, named by its display name; null when
  // the path is no folder. The list is not touched.
  static std::shared_ptr<FolderItem> createFolderItemByPath(const QByteArray& path);

  // Appends a new entry; null when it cannot be made or, with `check`, when
  // the path is listed already.
  virtual std::shared_ptr<FolderItem> addFolderToList(const QByteArray& path, bool check);
  std::shared_ptr<FolderItem> addFolderItemToList(std::shared_ptr<FolderItem> item);
  // Removes the entry and any other entry equal to it.
  void removeFolderItemFromList(const FolderItem* item);
  void removeFolderFromList(const QByteArray& path);

  virtual void initFolderListByDefault() {}
  virtual bool initFromPreferences() { return false; }
  virtual bool saveToPreferences() { return false; }
  // Loads the paths stored under `key`, dropping those that are no folder any
  // more; false (list unchanged) when the key holds no array.
  bool initListFromPreferences(const QString& key);
  // Stores the entries' paths under `key`, in list order; true once they
  // are saved (UserDefaults::lastSaveFailure tells why not).
  bool saveListToPreferences(const QString& key) const;
  void cleanFoldersLit() { mFoldersList.clear(); }

  // After files were removed: an entry at or below a removed path leaves the
  // list (and the list is saved at once); every other entry cuts the removed
  // items out of its scanned tree. `removedFolder` (when given) tells whether
  // an entry left. True when anything changed.
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& removedPaths, std::vector<ItemRef>& resItems,
                                   bool* removedFolder);
  // After files were copied into `destinationFolder`: every entry adds the
  // copies to its scanned tree; true when any did.
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                                   std::vector<ItemRef>& resItems);
  // Every entry's scanned tree takes in what an operation made beside its
  // items; true when any changed.
  bool recordMadeOnDisk(const MadeOnDisk& made);
  void updateAddedItemsToCollection(const QList<QByteArray>& paths);
  void updateRemovedItemsInCollection(const QList<QByteArray>& paths);

 protected:
  FolderArray mFoldersList;
};
