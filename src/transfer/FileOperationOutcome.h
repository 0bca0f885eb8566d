#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "files/FileMoment.h"

// What one file operation came to: errno 0 and the path of what it made or
// moved, or the errno of the refusal and the path it concerned (the item
// itself, or an entry inside it).
struct FileOperationOutcome {
  int errnum = 0;
  QByteArray path;
  // A move that left its item whole where it was because the item was
  // written or changed while it was copied (errno EAGAIN): the user is told
  // so rather than given the errno's text.
  bool sourceChanged = false;
  // An item that was not copied or moved across file systems because a
  // file system is mounted inside it (errno EXDEV; the path is the mount
  // point): the user is told so rather than given the errno's text.
  bool holdsMount = false;
  // A move across file systems, or a copy, that did not begin because the
  // folders it works in could not be recorded for the sweep (the settings
  // could not be saved, for the reason whyUnrecorded gives): the user is
  // told so rather than given the errno's text.
  bool foldersUnrecorded = false;
  // A copy that was not put in place because it did not match what was
  // read of its source (something removed or changed part of it while it
  // lay hidden): it was taken back, and the user is told so.
  bool copyNotWhole = false;
  // A move that succeeded, but kept what was made or written inside its
  // source while the source was being removed: the path of what stayed,
  // under the source's name or a free one beside it.
  QByteArray keptInSource{};
  // A copy or move that succeeded onto a drive without hard links (FAT,
  // exFAT): how many names of files linked in the source arrived as copies
  // of their own instead of as one file with several names.
  uint64_t namesCopiedApart = 0;
  // A move to another file system refused before anything was copied
  // because the source's own file system, full, has no room for what the
  // move notes beside the source (errno ENOSPC): how many bytes it needs
  // free there.
  uint64_t roomNeeded = 0;
  // A refused item that went back beside its own name, under this one,
  // its own being taken by then; empty when it went back under its own.
  QByteArray putBackAs = {};
  // A refused item root had set aside that could not go back at all: where
  // it stays, below its own folder, until root next acts there.
  QByteArray leftAside = {};
  // An item root moved into another user's Trash whose handover to that
  // user could not finish (TreeOwnership): how many entries in it are still
  // another user's, the path of the first and why it was left (a later run
  // gives them where it can).
  uint64_t notHandedOver = 0;
  QByteArray firstNotHandedOver = {};
  int notHandedOverBecause = 0;
  // Entries of other users in such an item that stay theirs for good, the
  // scan that chose it not having read them as they are (moved in since,
  // changed since, or never read): how many, and the path of the first.
  uint64_t keptNotScanned = 0;
  QByteArray firstKeptNotScanned = {};
  // An item moved into a user's Trash (by her own rights or by root's)
  // that holds entries she cannot remove (another user's in a folder she
  // may not write in, a folder of another user's she may not empty, an
  // immutable entry), besides what the handover left: how many, the path
  // of the first.
  uint64_t unremovable = 0;
  QByteArray firstUnremovable = {};
  // An item the user's own rights moved into her Trash: who owned it, when
  // that was another user and she is not root, and the change time the
  // move stamped on it. Whatever in it changes after
  // that moment is no part of what she moved: a retry as root that hands
  // over to her what was that owner's gives only what has not changed
  // since (FreedesktopTrash::handOverEntry).
  std::optional<uid_t> ownerBefore = {};
  std::optional<FileMoment> movedAt = {};
  // An item of hers her own move left holding what she cannot remove: the
  // owner of the first such entry, when that is another user than she and
  // root. A retry as root hands over to her what in the item was that
  // user's, on the same terms.
  std::optional<uid_t> ownerInside = {};
  QString whyUnrecorded = {};
  // A copy or move refused because a folder it must make an entry in (the
  // destination's, the source's for what a move notes beside its source,
  // or one a rename takes an entry from) refused it: the path is that
  // folder's, and the user is told that it could not be written, for the
  // errno's reason.
  bool folderNotWritten = false;

  bool succeeded() const { return errnum == 0; }
  // What `unremovable` says, in words; empty when nothing.
  QByteArray unremovableWords() const {
    if (unremovable == 0) return {};
    if (unremovable == 1) return "1 entry in it you cannot remove: " + firstUnremovable;
    return QByteArray::number(qulonglong(unremovable)) + " entries in it you cannot remove, the first: " +
           firstUnremovable;
  }
  static FileOperationOutcome success(QByteArray made) { return {0, std::move(made)}; }
  static FileOperationOutcome failure(int errnum, QByteArray concerned) { return {errnum, std::move(concerned)}; }
  static FileOperationOutcome changedWhileCopied(QByteArray source) { return {EAGAIN, std::move(source), true}; }
  static FileOperationOutcome unrecorded(QByteArray source, QString why) {
    FileOperationOutcome outcome{EIO, std::move(source), false, false, true};
    outcome.whyUnrecorded = std::move(why);
    return outcome;
  }
  static FileOperationOutcome needsRoom(QByteArray source, uint64_t bytes) {
    FileOperationOutcome outcome{ENOSPC, std::move(source)};
    outcome.roomNeeded = bytes;
    return outcome;
  }
  static FileOperationOutcome notWritten(int errnum, QByteArray folder) {
    FileOperationOutcome outcome{errnum, std::move(folder)};
    outcome.folderNotWritten = true;
    return outcome;
  }
  // Whether `errnum`, the refusal of a new entry in a folder, is the
  // folder's own: its rights, or its read-only file system.
  static bool refusedByFolder(int errnum) { return errnum == EACCES || errnum == EPERM || errnum == EROFS; }
  static FileOperationOutcome notWhole(QByteArray concerned) {
    return {EIO, std::move(concerned), false, false, false, true};
  }
  // The failure of a walk of an item's tree, which ends with EXDEV at a
  // mounted file system below the item (FolderTreeWalk).
  static FileOperationOutcome walkFailure(int errnum, QByteArray concerned) {
    return {errnum, std::move(concerned), false, errnum == EXDEV};
  }
};
