#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "rootfiles/ChosenEntry.h"
#include "transfer/FileOperationOutcome.h"

class FlagsLift;

// The freedesktop.org Trash: an item goes to the trash of its own file
// system, never across devices. On the home trash's device that is the home
// trash; elsewhere $topdir/.Trash/$uid (when $topdir/.Trash is a sticky
// folder of root's or the owner's, judged on the descriptor it is used
// through) or else $topdir/.Trash-$uid (made at mode 0700), the top folder
// reached through GuardedPath. A trash folder that is a link or not the
// owner's is refused. Entries are never overwritten: a taken name becomes
// "name N.ext".
//
// For another owner (root trashing for a user) every trash folder is opened,
// and made when missing, with that owner's rights alone, in a child that has
// dropped to them (UserRightsChild): the home trash's path comes from the
// user's side and may lead anywhere the user's links lead, and a top folder
// may let others rename what is made in it, so only the user's rights may
// make and open them. Root writes the info file in the info/ folder it was
// handed and takes its name first, so that nothing that may fail for lack
// of room is left for later; it then moves the item into a folder of its
// own beside it (AsideFolder, its place in files/ noted; what a killed root
// left in such folders there is finished first, an item it had already
// moved on given to the owner), checks it there (another object goes back
// where it came from, under a free name beside its own when that is taken
// by then, with its own flags), and moves the item on into the files/
// folder it was handed, both checked to be the owner's folders on the
// item's device.
class FreedesktopTrash {
 public:
  // The current user's home trash (UserFolders::homeTrash: $XDG_DATA_HOME/Trash,
  // else .local/share/Trash in the session's home), owned by the real uid
  // and gid.
  FreedesktopTrash();
  // The trash of another owner: `homeTrash` is that user's home trash
  // folder; folders and info files made are owned by uid:gid (needs root
  // when they are not the caller's; the home trash's folders are made by the
  // owner's rights themselves).
  FreedesktopTrash(QByteArray homeTrash, uid_t uid, gid_t gid);

  const QByteArray& homeTrash() const { return homeTrash_; }
  uid_t ownerUid() const { return uid_; }
  gid_t ownerGid() const { return gid_; }

  // Moves the entry at `path` itself (a link is trashed, not its target)
  // into its trash; on success the outcome's path is the entry's new path
  // under files/. The entry's folder is opened once (links on the way to
  // it followed) and everything after is done relative to it: the entry is
  // examined and moved by its name there, so that no folder on the path
  // swapped for a link meanwhile can redirect the move. With `expected`,
  // the entry must be that object (else ESTALE, as for ChosenEntry);
  // without it, it must stay the object first examined until it is moved.
  // When the trash's owner is not the caller (root trashing for a user),
  // what of the moved entry and what is below it was the entry's owner's is
  // given to the trash's owner (see TreeOwnership), and only what the scan
  // that chose it read below it, as it read it (the entry's
  // ChosenEntry::scannedEntries; nothing below it when that says nothing):
  // the rest keeps its owner for good, and is told in the outcome
  // (keptNotScanned). The handover is noted before the entry goes
  // (PendingHandover, with the folder where root sets the entry aside) and
  // the note kept until it is whole and that folder gone: a part that
  // cannot be given does not undo the move, is told in the outcome
  // (notHandedOver) and is given by the next run into that trash, which
  // first finishes what earlier runs left (only what the walk left, and
  // only as the scan read it). Whoever moved it, what in
  // the moved entry the trash's owner cannot remove (another user's
  // entries in folders she may not write in or empty, immutable ones) is
  // told in the outcome too (unremovable).
  // The info file is written as a draft of this process (TrashInfoDraft)
  // and linked under its name, so that one a killed process left for an
  // item still in place (root's helper acting for the user included) is
  // removed the first time a later process of the user trashes there.
  // Refusals: EROFS for an item on a read-only mount, before any trash is
  // looked for; EBUSY for a mount point or a folder with a mount inside (the
  // outcome's holdsMount set and its path the mount point; root acting for
  // another owner looks again once the item is in files/, and sends back an
  // item something was mounted in meanwhile),
  // ELOOP for a trash folder that is a link, EACCES for one that is not the
  // owner's, EXDEV when the rename would cross mounts (nothing is ever
  // copied), EINVAL for a path that names no entry of its own, and whatever
  // the rename itself answers (EPERM for an immutable item or a sticky
  // folder's foreign entry). A home trash that cannot be opened or made is
  // refused with the path of the folder concerned (the first on its way
  // that failed) rather than the item's.
  // `scan` says what the scan that chose it read (see trashEntry).
  FileOperationOutcome trashItem(const QByteArray& path, std::optional<FileIdentity> expected = std::nullopt,
                                 ChosenEntry::Scan scan = {}) const;
  // The same for an entry already chosen under its opened folder; refusals
  // name entry.path(). With `lift`, the flags that keep the entry's folder
  // shut are lifted around the calls that change that folder, and only around them:
  // everything else (the trash opened, the info file) is ready before.
  // A refused entry root had set aside that went back under another name
  // than its own says so in the outcome's putBackAs; one that could not go
  // back at all, where it stays in the outcome's leftAside.
  FileOperationOutcome trashEntry(const ChosenEntry& entry, FlagsLift* lift = nullptr) const;
  // For an item the owner's own rights already moved into her trash, where
  // it was another user's and she cannot empty it: root acting for her (the
  // trash's owner is not the caller, else EPERM) gives her what of it was
  // that user's, as for an item it moved itself, and moves nothing. The
  // entry must be in the files/ folder of the trash that takes an item on
  // its device, opened as trashEntry opens it (with her rights, nothing
  // made), and still the chosen object at its name: else it is refused with
  // ChosenEntry::kNotChosen. What earlier runs left pending in that files/
  // folder is finished first. An item that is hers by then is given
  // nothing, only looked at for what she cannot remove. One that is not
  // must have come to be before `scanBegan` where its file system keeps
  // births (else kNotChosen; where it keeps none, her move stamped the
  // only time there is), and must not have changed since `since` itself,
  // whatever its file system keeps (renamed, or anything moved into it or
  // out of it): else it is refused with EAGAIN and the outcome's
  // sourceChanged set (kChangedSinceMovedText). Otherwise the
  // handover is noted (PendingHandover) before anything changes owner, so
  // that the next run into that trash finishes what a killed one left, and
  // only what the scan read below the item, as it read it (the entry's
  // ChosenEntry::scannedEntries), is given (TreeOwnership::give). `since`
  // is the change time her move stamped on the item, read right after it
  // (FileOperationOutcome::movedAt). What the scan did not read, or that
  // changed after it began, before her move or after, is no part of what
  // she chose and keeps its owner; the outcome tells it (keptNotScanned).
  // On success the outcome's path is the
  // item's path in the trash, with what is still another user's and what
  // else she cannot remove, as for a move.
  // An item that was hers already, holding entries of another user's she
  // cannot remove, is handed over from `formerOwner`, that user (never
  // root, never she): what of it was his is given on the same terms, her folders in it are closed to others, and
  // a third user's entries stay theirs. Her item itself changes no owner,
  // and a change of it since her move (what her own processes do in it)
  // refuses nothing: each entry is judged on its own.
  FileOperationOutcome handOverEntry(const ChosenEntry& entry, FileMoment since,
                                     std::optional<FileMoment> scanBegan = std::nullopt,
                                     std::optional<uid_t> formerOwner = std::nullopt) const;
  // Why handOverEntry refuses an item that changed since the owner's move.
  static constexpr const char* kChangedSinceMovedText = "changed since it went to the Trash";
  // The trash folder (holding files/ and info/) that would receive `path`,
  // made when `create` and missing; none when the item's file system has
  // no usable trash (without `create`, also when the folder does not exist
  // yet).
  std::optional<QByteArray> trashFolderFor(const QByteArray& path, bool create) const;
  // The device the home trash is on, or would be made on; none when no
  // folder on the way to it can be examined.
  std::optional<dev_t> homeTrashDevice() const;

 private:
  FileOperationOutcome trash(const ChosenEntry& entry, const QByteArray& path, FlagsLift* lift) const;

  QByteArray homeTrash_;
  uid_t uid_;
  gid_t gid_;
};
