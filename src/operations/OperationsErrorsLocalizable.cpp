/*
 * Holds the English wording of the messages about items copied, moved or trashed, and hands each
 * out by its key. The static methods ask StringsBundle for a text under this class and pass along
 * the names, paths and reasons that belong in it. A method and its wording are tied by a plain
 * string key, so the key, the number of arguments and their order must be kept in step by hand.
 * Only trashedNotAllRemovable has logic of its own: it picks one of three remarks and joins the
 * words that go into it.
 */
#include "operations/OperationsErrorsLocalizable.h"

const StringsBundle::EnglishTexts& OperationsErrorsLocalizable::englishTexts() {
  // Built at the first call and kept until the program ends, so the returned reference stays good;
  // C++ runs that first build once even when threads race for it. Each "%@" is a gap for one
  // argument, in the order the method lists them. The compiler checks neither the keys nor the
  // number of gaps, so a changed entry needs its method changed with it.
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("CannotCopyFileNotExist"), QStringLiteral("Cannot copy the selected file because it doesn't exist")},
      {QStringLiteral("CannotMoveFileNotExist"), QStringLiteral("Cannot move the selected file because it doesn't exist")},
      {QStringLiteral("CopiedFileWasRenamedWarningTitle"), QStringLiteral("The copied file was renamed")},
      {QStringLiteral("CopiedFileRenamedWarningDescription"),
       QStringLiteral("The item \"%@\" already exists in the chosen folder.\n"
                      "The processed file was copied with the new name \"%@\".")},
      {QStringLiteral("MovedFileWasRenamedWarningTitle"), QStringLiteral("The moved file was renamed")},
      {QStringLiteral("MovedFileRenamedWarningDescription"),
       QStringLiteral("The item \"%@\" already exists in the chosen folder.\n"
                      "The processed file was moved with the new name \"%@\".")},
      {QStringLiteral("MovedItemChangedWhileCopied"),
       QStringLiteral("\"%@\" changed while it was being moved, so it was left where it was.\n"
                      "Try again once nothing is writing to it.")},
      {QStringLiteral("CopiedItemHoldsMount"),
       QStringLiteral("\"%@\" holds a mounted file system at \"%@\", which is left alone, so it was not copied.")},
      {QStringLiteral("MovedItemHoldsMount"),
       QStringLiteral("\"%@\" holds a mounted file system at \"%@\", which is left alone, so it was left where it was.")},
      {QStringLiteral("FolderNotRenamedByDriver"),
       QStringLiteral("\"%@\" was left as it was: it is a folder, and fusefat, the driver of the disk at \"%@\", "
                      "loses what a folder holds when it renames one, as moving, copying or trashing a folder there "
                      "must.")},
      {QStringLiteral("OwnAttemptFailed"), QStringLiteral("Your own attempt: %@")},
      {QStringLiteral("RetryAsAdministratorFailed"), QStringLiteral("Retry as administrator: %@")},
      {QStringLiteral("ItemChangedSinceScan"),
       QStringLiteral("\"%@\" changed since the scan, so it was left where it was.\n"
                      "Scan again to see what is there now.")},
      {QStringLiteral("ItemRenumberedByDriver"),
       QStringLiteral("\"%@\" was left where it was: it no longer has the number the scan saw, and its disk keeps no "
                      "such numbers (FAT and exFAT, and disks run by a FUSE driver, may give an item a new number at "
                      "any time: after a while, or once the disk is plugged in again), so it cannot be told whether "
                      "this is still the item the scan saw.\nScan again, then try again at once.")},
      {QStringLiteral("RootRefusedItem"), QStringLiteral("\"%@\": %@")},
      {QStringLiteral("RootGaveNoAnswer"),
       QStringLiteral("\"%@\" may not have been removed: the administrator's helper stopped before it said what "
                      "became of it. It may be in the Trash or back in its folder: when root next acts in its "
                      "folder, what it had set aside goes back to its place, or on into the Trash, or is removed, "
                      "as asked.")},
      {QStringLiteral("NotWhereRootSaid"),
       QStringLiteral("\"%@\" is not where the administrator's helper said it put it, so it does not count as "
                      "removed.")},
      {QStringLiteral("MovedItemFoldersUnrecorded"),
       QStringLiteral("\"%@\" was left where it was: the settings, where a move to another disk notes its folders "
                      "so that an interrupted move is finished at the next start, could not be saved: %@.")},
      {QStringLiteral("CopiedItemFolderUnrecorded"),
       QStringLiteral("\"%@\" was not copied: the settings, where a copy notes its destination folder so that an "
                      "interrupted copy is cleared away at the next start, could not be saved: %@.")},
      {QStringLiteral("CopiedItemFolderNotWritten"),
       QStringLiteral("\"%@\" was not copied: the folder \"%@\" could not be written (%@).")},
      {QStringLiteral("MovedItemFolderNotWritten"),
       QStringLiteral("\"%@\" was left where it was: the folder \"%@\" could not be written (%@).")},
      {QStringLiteral("ItemOnReadOnlyDisk"),
       QStringLiteral("\"%@\" was left as it was: the disk at \"%@\" is read-only (mounted so), so nothing on it "
                      "can be moved, renamed or removed.")},
      {QStringLiteral("TrashOnFullDisk"),
       QStringLiteral("\"%@\" was not moved to the Trash: its disk is full, with no room left for the Trash "
                      "\"%@\" in its top folder \"%@\". Moving something off that disk, or removing something "
                      "for good, makes room.")},
      {QStringLiteral("CopyNotWhole"),
       QStringLiteral("The copy of \"%@\" did not match the item it was made from (something removed or changed "
                      "part of it before it was finished), so the copy was taken back and the item left where it "
                      "was.")},
      {QStringLiteral("MovedItemKeptNewEntriesTitle"), QStringLiteral("New items were kept where the item was")},
      {QStringLiteral("MovedItemKeptNewEntriesDescription"),
       QStringLiteral("\"%@\" was moved, but what was made or written in it while it was being moved was kept "
                      "where it was, in \"%@\".")},
      {QStringLiteral("LinkedNamesCopiedApartTitle"), QStringLiteral("Linked files arrived as separate copies")},
      {QStringLiteral("LinkedNamesCopiedApartDescription"),
       QStringLiteral("\"%@\" arrived with %@ of its names as separate copies: the disk it went to keeps no "
                      "hard links, so names that were one file each hold a copy of their own there.")},
      {QStringLiteral("MovedItemNeedsRoom"),
       QStringLiteral("\"%@\" was left where it was: a move to another disk first notes, beside the item, where it "
                      "goes, so that an interrupted move can be finished, and that needs a little room on the item's "
                      "own disk, which is full. Free %@ there and try again.")},
      {QStringLiteral("NoUsableTrash"),
       QStringLiteral("\"%@\" was not moved to the Trash: its disk has no Trash you can use, since \"%@\" cannot be "
                      "made or used in its top folder \"%@\" (%@). Administrator rights cannot help: a Trash there "
                      "is made with your own rights only.")},
      {QStringLiteral("TrashedNotAllYoursTitle"), QStringLiteral("In the Trash, not all of it yours yet")},
      {QStringLiteral("TrashedNotAllYours"),
       QStringLiteral("\"%@\" is in the Trash, but not all of it could be given to you: %@. Until it is, you cannot "
                      "remove that part from the Trash. The administrator's helper gives it to you when you try again, "
                      "or the next time it moves something into this Trash, if it can then; what the scan did not see "
                      "as it is now stays its owner's.")},
      {QStringLiteral("TrashedNotAllRemovableTitle"), QStringLiteral("In the Trash, not all of it removable by you")},
      {QStringLiteral("TrashedNotAllRemovable"),
       QStringLiteral("\"%@\" is in the Trash, with %@. Emptying the Trash leaves "
                      "that part there: what other users own stays theirs, and only they or the administrator can "
                      "remove it.")},
      {QStringLiteral("TrashedPartKeptTitle"), QStringLiteral("In the Trash, part of it still another user's")},
      {QStringLiteral("TrashedPartKept"),
       QStringLiteral("\"%@\" is in the Trash: %@. That part keeps its owner, since only what the scan saw, as it "
                      "saw it, is given to you. You can still remove it from the Trash: the folders that hold it are "
                      "yours.")},
      {QStringLiteral("NoLongerAtItsPlaceTitle"), QStringLiteral("No longer at its place")},
      {QStringLiteral("NoLongerAtItsPlace"),
       QStringLiteral("\"%@\" was no longer at its place when its turn came: something moved or removed it after "
                      "the scan. Nothing went to the Trash and no space was freed.")},
  };
  return texts;
}

// Has no gap for a name, hence text() and not filledText(): the wording speaks of "the selected
// file".
QString OperationsErrorsLocalizable::cannotCopyFileNotExist() {
  return StringsBundle::text<OperationsErrorsLocalizable>("CannotCopyFileNotExist");
}

QString OperationsErrorsLocalizable::cannotMoveFileNotExist() {
  return StringsBundle::text<OperationsErrorsLocalizable>("CannotMoveFileNotExist");
}

QString OperationsErrorsLocalizable::copiedFileWasRenamedWarningTitle() {
  return StringsBundle::text<OperationsErrorsLocalizable>("CopiedFileWasRenamedWarningTitle");
}

// With "a.txt" and "a 2.txt" the English says that "a.txt" already exists in the chosen folder and
// that the file was copied with the new name "a 2.txt". Both arguments are strings, so a swapped
// pair would compile and tell the story backwards.
QString OperationsErrorsLocalizable::copiedFileRenamedWarningDescription(const QString& originalName,
                                                                         const QString& resultName) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("CopiedFileRenamedWarningDescription",
                                                                {originalName, resultName});
}

QString OperationsErrorsLocalizable::movedFileWasRenamedWarningTitle() {
  return StringsBundle::text<OperationsErrorsLocalizable>("MovedFileWasRenamedWarningTitle");
}

// Takes its arguments in the same order as the copy's description, but has its own key, since the
// whole sentence is stored and the verb is not a gap.
QString OperationsErrorsLocalizable::movedFileRenamedWarningDescription(const QString& originalName,
                                                                        const QString& resultName) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("MovedFileRenamedWarningDescription",
                                                                {originalName, resultName});
}

// The wording invites another try once nothing writes to the item, so it suits a passing cause
// only.
QString OperationsErrorsLocalizable::movedItemChangedWhileCopied(const QString& name) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("MovedItemChangedWhileCopied", {name});
}

// The item comes first and the mount point second. This one ends with "not copied", the move's
// with "left where it was"; each therefore fits its own action only.
QString OperationsErrorsLocalizable::copiedItemHoldsMount(const QString& name, const QString& mountPoint) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("CopiedItemHoldsMount", {name, mountPoint});
}

QString OperationsErrorsLocalizable::movedItemHoldsMount(const QString& name, const QString& mountPoint) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("MovedItemHoldsMount", {name, mountPoint});
}

// The reason follows the colon without quotes, so it has to read as a message by itself. The same
// holds for the retry's line below.
QString OperationsErrorsLocalizable::ownAttemptFailed(const QString& why) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("OwnAttemptFailed", {why});
}

QString OperationsErrorsLocalizable::retryAsAdministratorFailed(const QString& why) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("RetryAsAdministratorFailed", {why});
}

// The wording names fusefat outright, so it cannot serve for another driver. `folder` fills the
// gap after "the disk at", so it should be the place of the disk and not the item's parent folder.
QString OperationsErrorsLocalizable::folderNotRenamedByDriver(const QString& name, const QString& folder) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("FolderNotRenamedByDriver", {name, folder});
}

// States as a fact that the item changed. Where a new number proves no change,
// itemRenumberedByDriver is the one to use.
QString OperationsErrorsLocalizable::itemChangedSinceScan(const QString& name) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("ItemChangedSinceScan", {name});
}

// Leaves open whether the item is still the same, and asks for a new scan and then a try at once,
// because the numbers may change again after a while.
QString OperationsErrorsLocalizable::itemRenumberedByDriver(const QString& name) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("ItemRenumberedByDriver", {name});
}

// The stored text is just the quoted name, a colon and the reason, so all the meaning comes from
// `reason`, which this table does not translate.
QString OperationsErrorsLocalizable::rootRefusedItem(const QString& name, const QString& reason) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("RootRefusedItem", {name, reason});
}

// Says "may not have been removed", since the outcome is unknown: the item can be in the Trash,
// back in its folder or still set aside. The wording must not promise any one of these.
QString OperationsErrorsLocalizable::rootGaveNoAnswer(const QString& name) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("RootGaveNoAnswer", {name});
}

QString OperationsErrorsLocalizable::notWhereRootSaid(const QString& name) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("NotWhereRootSaid", {name});
}

// The text puts a full stop after the reason, so `why` should come without one: "disk full" gives
// "could not be saved: disk full."
QString OperationsErrorsLocalizable::movedItemFoldersUnrecorded(const QString& name, const QString& why) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("MovedItemFoldersUnrecorded", {name, why});
}

// The reason goes in brackets after the folder, as in "could not be written (Permission denied)",
// so a short phrase fits better than a sentence.
QString OperationsErrorsLocalizable::copiedItemFolderNotWritten(const QString& name, const QString& folder,
                                                                const QString& reason) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("CopiedItemFolderNotWritten", {name, folder, reason});
}

QString OperationsErrorsLocalizable::itemOnReadOnlyDisk(const QString& name, const QString& topFolder) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("ItemOnReadOnlyDisk", {name, topFolder});
}

QString OperationsErrorsLocalizable::movedItemFolderNotWritten(const QString& name, const QString& folder,
                                                               const QString& reason) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("MovedItemFolderNotWritten", {name, folder, reason});
}

// Name, trash folder, top folder: the same first three arguments as noUsableTrash. This text
// offers a way out, making room on the disk, which that one does not.
QString OperationsErrorsLocalizable::trashOnFullDisk(const QString& name, const QString& trashName,
                                                     const QString& topFolder) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("TrashOnFullDisk", {name, trashName, topFolder});
}

// As in the move's text, a full stop follows `why`.
QString OperationsErrorsLocalizable::copiedItemFolderUnrecorded(const QString& name, const QString& why) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("CopiedItemFolderUnrecorded", {name, why});
}

// One text serves both copy and move, because "the item left where it was" is true of either.
QString OperationsErrorsLocalizable::copyNotWhole(const QString& name) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("CopyNotWhole", {name});
}

QString OperationsErrorsLocalizable::movedItemKeptNewEntriesTitle() {
  return StringsBundle::text<OperationsErrorsLocalizable>("MovedItemKeptNewEntriesTitle");
}

// Says that the move itself succeeded. `keptAt` is the place where the new entries remain, not
// where the item went.
QString OperationsErrorsLocalizable::movedItemKeptNewEntriesDescription(const QString& name, const QString& keptAt) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("MovedItemKeptNewEntriesDescription", {name, keptAt});
}

QString OperationsErrorsLocalizable::linkedNamesCopiedApartTitle() {
  return StringsBundle::text<OperationsErrorsLocalizable>("LinkedNamesCopiedApartTitle");
}

// The count comes as text because the gaps are filled from strings, so the caller formats the
// number: "3" gives "arrived with 3 of its names as separate copies".
QString OperationsErrorsLocalizable::linkedNamesCopiedApartDescription(const QString& name, const QString& count) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("LinkedNamesCopiedApartDescription", {name, count});
}

// `room` lands in "Free %@ there and try again", so it needs its unit: "4 KB" reads well, a bare
// 4096 does not.
QString OperationsErrorsLocalizable::movedItemNeedsRoom(const QString& name, const QString& room) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("MovedItemNeedsRoom", {name, room});
}

// Tells the user that administrator rights cannot help, so it should not go with an offer to retry
// as administrator. The reason stands in brackets, after the top folder.
QString OperationsErrorsLocalizable::noUsableTrash(const QString& name, const QString& trashName,
                                                   const QString& topFolder, const QString& reason) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("NoUsableTrash", {name, trashName, topFolder, reason});
}

QString OperationsErrorsLocalizable::trashedNotAllYoursTitle() {
  return StringsBundle::text<OperationsErrorsLocalizable>("TrashedNotAllYoursTitle");
}

// `what` may be several phrases joined by "; ", as trashedNotAllRemovable passes it. The text adds
// the full stop after it.
QString OperationsErrorsLocalizable::trashedNotAllYours(const QString& name, const QString& what) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("TrashedNotAllYours", {name, what});
}

// Picks the remark by the first part that is not empty, in the order notHandedOver, unremovable,
// kept, and lists the later parts in it as well, so nothing is lost by the choice. The same words
// of `unremovable` may follow "could not be given to you:" or "is in the Trash, with", so they
// must read well after both. With all three empty the last remark is still returned, with nothing
// in its gap, so a caller should first know that there is something to tell.
WarningMessage OperationsErrorsLocalizable::trashedNotAllRemovable(const QString& name, const QByteArray& notHandedOver,
                                                                   const QByteArray& unremovable, const QByteArray& kept) {
  // Joins the parts that are not empty with "; ": "A", "" and "C" give "A; C".
  const auto joined = [](std::initializer_list<QByteArray> parts) {
    QByteArray text;
    for (const QByteArray& part : parts) {
      if (part.isEmpty()) continue;
      // Looks at the text so far and not at the part's position, so an empty first part leaves no
      // separator at the front.
      if (!text.isEmpty()) text += "; ";
      text += part;
    }
    // Decoded once, after joining: the parts are UTF-8 and the separator is ASCII, so the joined
    // bytes are valid whenever the parts are.
    return QString::fromUtf8(text);
  };
  // Comes first because it is the one remark that promises a change: another try can still hand
  // this part over. Its closing words, on what the scan did not see as it is now, cover `kept`
  // too.
  if (!notHandedOver.isEmpty())
    return {trashedNotAllYoursTitle(), trashedNotAllYours(name, joined({notHandedOver, unremovable, kept}))};
  // Here notHandedOver is empty, so it is left out of the list. The wording says that emptying the
  // Trash leaves this part behind, which would be untrue if only `kept` had words.
  if (!unremovable.isEmpty())
    return {StringsBundle::text<OperationsErrorsLocalizable>("TrashedNotAllRemovableTitle"),
            StringsBundle::filledText<OperationsErrorsLocalizable>("TrashedNotAllRemovable",
                                                                   {name, joined({unremovable, kept})})};
  // Reached only when nothing is unremovable, which the wording relies on: it tells the user that
  // she can still remove the part from the Trash. joined() serves here just to decode the one
  // part.
  return {StringsBundle::text<OperationsErrorsLocalizable>("TrashedPartKeptTitle"),
          StringsBundle::filledText<OperationsErrorsLocalizable>("TrashedPartKept", {name, joined({kept})})};
}

// Used with the description below as the remark of an item that counts as done although the run
// did nothing to it.
QString OperationsErrorsLocalizable::noLongerAtItsPlaceTitle() {
  return StringsBundle::text<OperationsErrorsLocalizable>("NoLongerAtItsPlaceTitle");
}

// Says outright that nothing went to the Trash and no space was freed, so it fits a removal and
// not a copy or a move.
QString OperationsErrorsLocalizable::noLongerAtItsPlace(const QString& name) {
  return StringsBundle::filledText<OperationsErrorsLocalizable>("NoLongerAtItsPlace", {name});
}
