#pragma once

#include <QString>

#include "operations/WarningMessage.h"
#include "runtime/StringsBundle.h"

// The texts of the copy and move performers (string table
// "OperationsErrorsLocalizable"), each with its English fallback. The two
// descriptions name the item before the run and the name it received.
class OperationsErrorsLocalizable {
 public:
  static constexpr const char* kTable = "OperationsErrorsLocalizable";

  static QString cannotCopyFileNotExist();
  static QString cannotMoveFileNotExist();
  static QString copiedFileWasRenamedWarningTitle();
  static QString copiedFileRenamedWarningDescription(const QString& originalName, const QString& resultName);
  static QString movedFileWasRenamedWarningTitle();
  static QString movedFileRenamedWarningDescription(const QString& originalName, const QString& resultName);
  // A move to another file system that kept the item where it was, because
  // something wrote to it while it was copied.
  static QString movedItemChangedWhileCopied(const QString& name);
  // A folder not copied, or not moved to another file system, because a
  // file system is mounted inside it at `mountPoint`.
  static QString copiedItemHoldsMount(const QString& name, const QString& mountPoint);
  static QString movedItemHoldsMount(const QString& name, const QString& mountPoint);
  // A folder not moved, copied or trashed because the driver of the disk
  // holding `folder` loses a renamed folder's entries.
  static QString folderNotRenamedByDriver(const QString& name, const QString& folder);
  // The two lines of an item the retry as administrator left: what the
  // user's own attempt met, then what became of the retry.
  static QString ownAttemptFailed(const QString& why);
  static QString retryAsAdministratorFailed(const QString& why);
  // An item left alone because the object at its path is no longer the one
  // the scan read there.
  static QString itemChangedSinceScan(const QString& name);
  // The same on a disk that numbers its items anew from time to time,
  // where a new number does not tell a changed item.
  static QString itemRenumberedByDriver(const QString& name);
  // An item the retry as administrator left: refused for `reason` (its
  // helper's own words); with no word from its helper, which stopped before
  // it; said done but not where it was said to be.
  static QString rootRefusedItem(const QString& name, const QString& reason);
  static QString rootGaveNoAnswer(const QString& name);
  static QString notWhereRootSaid(const QString& name);
  // A move to another file system that did not begin because the settings,
  // where it records its folders for the sweep, could not be saved (`why`).
  static QString movedItemFoldersUnrecorded(const QString& name, const QString& why);
  // A copy that did not begin because the settings, where it records its
  // destination folder for the sweep, could not be saved (`why`).
  static QString copiedItemFolderUnrecorded(const QString& name, const QString& why);
  // A copy or a move refused because the folder at `folder` refused a new
  // entry (or, for a move, to let one go), for `reason`.
  static QString copiedItemFolderNotWritten(const QString& name, const QString& folder, const QString& reason);
  static QString movedItemFolderNotWritten(const QString& name, const QString& folder, const QString& reason);
  // An item left as it was because the disk at `topFolder` is read-only.
  static QString itemOnReadOnlyDisk(const QString& name, const QString& topFolder);
  // An item the Trash refused because its disk is full, with no room for
  // the trash folder `trashName` (or its entry) in the top folder.
  static QString trashOnFullDisk(const QString& name, const QString& trashName, const QString& topFolder);
  // A copy or move whose copy, checked before it was put in place, did not
  // match what was read of the item.
  static QString copyNotWhole(const QString& name);
  // A move to another file system refused before it began because the
  // item's own disk is full: `room` is how much it needs free there.
  static QString movedItemNeedsRoom(const QString& name, const QString& room);
  // The warning of a move that kept, at `keptAt`, what was made or written
  // inside the item while its source was being removed.
  static QString movedItemKeptNewEntriesTitle();
  static QString movedItemKeptNewEntriesDescription(const QString& name, const QString& keptAt);
  // The warning of a copy or move onto a drive without hard links, where
  // `count` names of files linked in the item arrived as copies of their own.
  static QString linkedNamesCopiedApartTitle();
  static QString linkedNamesCopiedApartDescription(const QString& name, const QString& count);

  // An item the Trash refused on a disk where the user has no Trash: the
  // trash folder `trashName` cannot be made or used in the disk's top
  // folder for `reason`, and root makes none there either.
  static QString noUsableTrash(const QString& name, const QString& trashName, const QString& topFolder,
                               const QString& reason);
  // The remark on an item the retry as administrator moved into the Trash
  // of which `what` (root's helper's words) is still another user's.
  static QString trashedNotAllYoursTitle();
  static QString trashedNotAllYours(const QString& name, const QString& what);
  // The remark on an item in the Trash that holds what the user cannot
  // remove, or another user's: `notHandedOver`, root's helper's words for
  // what is still another user's (given to her later), `unremovable`, the
  // words for what else she cannot remove, and `kept`, those for what stays
  // another user's for good, the scan not having read it as it is (she can
  // remove it when nothing is unremovable); any may be empty.
  static WarningMessage trashedNotAllRemovable(const QString& name, const QByteArray& notHandedOver,
                                               const QByteArray& unremovable, const QByteArray& kept = {});
  // The remark on an item of a removal that was already gone from its
  // path: listed among the items not removed, since nothing went to the
  // Trash.
  static QString noLongerAtItsPlaceTitle();
  static QString noLongerAtItsPlace(const QString& name);

  static const StringsBundle::EnglishTexts& englishTexts();
};
