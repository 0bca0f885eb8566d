#include "transfer/ItemMover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "files/DirectoryReader.h"
#include "files/ItemLocation.h"
#include "files/RemovalRights.h"
#include "mounts/FileSystemQuirks.h"
#include "transfer/CheckedTree.h"
#include "transfer/DeletableTreeCheck.h"
#include "transfer/HiddenCopy.h"
#include "transfer/NoReplaceRename.h"
#include "transfer/SourceAside.h"
#include "transfer/TransferFolders.h"
#include "transfer/TreeSummary.h"

namespace {

using Step = ItemMover::Step;

// The block size of most file systems, for one that cannot be asked.
constexpr uint64_t kCommonBlockSize = 4096;

// What lies below the first name of `path` ("/sub/file" of "item/sub/file").
QByteArray belowFirstName(std::string_view path) {
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {};
  return QByteArray(path.data() + slash, qsizetype(path.size() - slash));
}

// Why the source, put aside, may not go: none when it is as the copy read it
// (but for the status-change time that putting it aside set, and with the
// modification time `renamed`, the source examined once aside, has) and
// the copy summarises alike; else the outcome to fail with.
std::optional<FileOperationOutcome> differenceFromCopy(const ItemLocation& from, const SourceAside& aside,
                                                       const ItemLocation& to, const ItemLocation& hidden,
                                                       const TreeSummary& asRead,
                                                       const FolderTreeWalk::Status& renamed, CheckedTree& source) {
  TreeSummary copy;
  if (int error = TreeSummary::of(from.parentFd(), aside.currentName().constData(), source))
    return FileOperationOutcome::failure(error, from.path());
  if (int error = TreeSummary::of(to.parentFd(), hidden.name(), copy)) return FileOperationOutcome::failure(error, to.path());
  // Written or changed since the copy read it, even with the same size:
  // the copy may hold older data than the source, which must then stay.
  if (!source.unchangedSinceRenamed(asRead, renamed)) return FileOperationOutcome::changedWhileCopied(from.path());
  if (!(source == copy)) return FileOperationOutcome::notWhole(from.path());
  return std::nullopt;
}

// Removes what the check saw of the source, its copy whole and in place.
// What could not be removed takes its name again, so that the user sees
// what is left, which the failure names; what was made or written in the
// source after the check takes its name again too, and the success says
// where it is.
FileOperationOutcome removeSource(const ItemLocation& from, SourceAside& aside, const ItemLocation& to,
                                  const CheckedTree& checked) {
  std::string failedPath;
  bool keptUnchecked = false;
  const int error = aside.remove(checked, failedPath, keptUnchecked);
  if (error == 0 && !keptUnchecked) return FileOperationOutcome::success(to.path());
  QByteArray restored;
  const QByteArray left = aside.putBack(restored) == 0 ? from.siblingPath(restored) : from.siblingPath(aside.currentName());
  if (error) return FileOperationOutcome::failure(error, left + belowFirstName(failedPath));
  FileOperationOutcome outcome = FileOperationOutcome::success(to.path());
  outcome.keptInSource = left;
  return outcome;
}

// What a rename refused with `error` concerns, its source just found: a
// refusal of rights is the source folder's when it lets no entry go, the
// destination folder's when it takes none, else the item's own (another
// user's in a sticky folder, or immutable); a read-only file system, which
// holds both folders, is the source folder's; a mount point refuses as the
// source; any other refusal is the destination's (its name taken or too
// long, its folder full).
QByteArray refusedRenameConcerns(const ItemLocation& from, const ItemLocation& to, int error) {
  if (error == EBUSY) return from.path();
  if (error == EROFS) return from.parentPath();
  if ((error != EACCES && error != EPERM) || FileSystemQuirks::lackOfRoomAsSuch(to.parentFd(), error) != error)
    return to.path();
  if (RemovalRights::thisProcessAccessIn(from.parentFd()) != 0) return from.parentPath();
  if (RemovalRights::thisProcessAccessIn(to.parentFd()) != 0) return to.parentPath();
  return from.path();
}

// What the record and the reserved names of a source need on its full file
// system: a block for its folder to grow by (their links keep their text in
// their inodes).
uint64_t roomForRecord(const ItemLocation& from) {
  struct statvfs volume {};
  if (::fstatvfs(from.parentFd(), &volume) != 0 || volume.f_bsize == 0) return kCommonBlockSize;
  return volume.f_bsize;
}

// Records the folders of a move across file systems for the sweep at the
// next start, before anything is made in them: the destination's, where
// the hidden copy lies, and the source's, where the source will lie aside.
// A move by relative paths has no folders to record. False, and why, when
// they could not be recorded.
bool recordFolders(const ItemLocation& from, const ItemLocation& to, QString& whyNot) {
  if (!from.path().startsWith('/') || !to.path().startsWith('/')) return true;
  return TransferFolders::remember({to.parentPath(), from.parentPath()}, &whyNot);
}

// Across file systems: checks that the source can go, copies it under a
// hidden name, puts the source aside, checks it against the copy, puts the
// copy in place and removes the source (see ItemMover.h).
FileOperationOutcome moveAcross(const ItemLocation& from, const ItemLocation& to, bool folder,
                                const ItemMover::AfterStep& afterStep, const std::atomic<bool>* abandon,
                                CopiedLinks* links) {
  FolderTreeWalk::Status taken{};
  if (DirectoryReader::statEntry(to.parentFd(), to.name(), STATX_TYPE, taken) == 0)
    return FileOperationOutcome::failure(EEXIST, to.path());
  std::string failedPath;
  if (int error = DeletableTreeCheck::check(from.parentFd(), from.name(), failedPath)) {
    // The source's folder lets no entry go: named as a rename on one file
    // system names it.
    if (failedPath.empty() && FileOperationOutcome::refusedByFolder(error))
      return FileOperationOutcome::notWritten(error, from.parentPath());
    return FileOperationOutcome::walkFailure(error, failedPath.empty() ? from.parentPath() : from.pathOf(failedPath));
  }
  if (QString whyNot; !recordFolders(from, to, whyNot)) return FileOperationOutcome::unrecorded(from.path(), whyNot);
  // The source's record needs no room on its file system (a full one can
  // be emptied by moving things off it) and is made before the copy, so
  // that a folder where it cannot be made fails the move first.
  SourceAside aside(from.parentFd(), QByteArray(from.name()));
  if (int error = aside.record()) {
    if (error == ENOSPC || error == EDQUOT) return FileOperationOutcome::needsRoom(from.path(), roomForRecord(from));
    // The record and the names it reserves are new entries of the source's
    // folder, which refused them.
    if (FileOperationOutcome::refusedByFolder(error)) return FileOperationOutcome::notWritten(error, from.parentPath());
    return FileOperationOutcome::failure(error, from.path());
  }

  TreeSummary asRead;
  // The copy carries the source's mark, so that the sweep knows them for
  // the two sides of one move.
  const FileOperationOutcome copied =
      HiddenCopy::make(from, to, asRead, abandon, links, aside.mark(), aside.keptByCopy());
  if (!copied.succeeded()) {
    aside.forget();
    return copied;
  }
  const ItemLocation hidden(copied.path);
  const auto report = [&](Step step) {
    if (afterStep) afterStep(step, copied.path);
  };
  auto withoutCopy = [&](FileOperationOutcome failure) {
    HiddenCopy::takeBack(to, copied.path);
    return failure;
  };
  auto neitherAsideNorCopy = [&](FileOperationOutcome failure) {
    aside.forget();
    return withoutCopy(std::move(failure));
  };
  report(Step::copied);
  if (abandon && abandon->load()) return neitherAsideNorCopy(FileOperationOutcome::failure(ECANCELED, from.path()));

  // A change of the source's own status since the copy read it (its mode,
  // say) shows only in its status-change time, which putting it aside sets
  // anew: that time is looked at before, and so is its modification time,
  // which a driver may set anew too.
  FolderTreeWalk::Status start{};
  if (int error =
          DirectoryReader::statEntry(from.parentFd(), from.name(), STATX_TYPE | STATX_CTIME | STATX_MTIME, start))
    return neitherAsideNorCopy(FileOperationOutcome::failure(error, from.path()));
  if (!asRead.startUnchangedAt(start)) return neitherAsideNorCopy(FileOperationOutcome::changedWhileCopied(from.path()));

  if (int error = aside.setAside()) {
    // EAGAIN: another entry had taken the source's name, and has it back.
    return neitherAsideNorCopy(error == EAGAIN ? FileOperationOutcome::changedWhileCopied(from.path())
                                               : FileOperationOutcome::failure(error, from.path()));
  }
  // Where the rename may have set the source's modification time, the time
  // it has at once after it is the one a later write would change (asked
  // of the driver itself: the kernel may still hold the one from before);
  // else it must still be the one the copy read.
  FolderTreeWalk::Status renamed = start;
  if (FileSystemQuirks::renameMaySetTimes(from.parentFd()) &&
      ::statx(from.parentFd(), aside.currentName().constData(),
              AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_FORCE_SYNC, STATX_MTIME, &renamed) != 0)
    renamed = start;
  report(Step::setAside);
  // Until the copy is in place a failure gives the source its name back
  // (a free numbered one if its own was taken meanwhile) and takes the copy
  // away; the outcome then names the source where it is.
  auto putBack = [&](FileOperationOutcome failure) {
    QByteArray restored;
    if (int error = aside.putBack(restored)) {
      const FileOperationOutcome stuck = FileOperationOutcome::failure(error, from.siblingPath(aside.currentName()));
      // The copy's record alone tells the sweep which entry the source is:
      // the hidden copy stays with it, for the sweep to give the source its
      // name back before it takes the copy away.
      return aside.identifiedByCopyOnly() ? stuck : withoutCopy(stuck);
    }
    if (failure.path == from.path()) failure.path = from.siblingPath(restored);
    return withoutCopy(failure);
  };

  CheckedTree checked;
  if (std::optional<FileOperationOutcome> difference =
          differenceFromCopy(from, aside, to, hidden, asRead, renamed, checked))
    return putBack(std::move(*difference));
  report(Step::checked);

  // A refusal here is the destination's: its folder gone or unwritable, or
  // its name taken.
  // The copy's record stays until the source is marked moved: a sweep after
  // a kill in between finds the copy in place by it and finishes the move.
  if (int error = HiddenCopy::putInPlace(to, copied.path, folder, links, true))
    return putBack(FileOperationOutcome::failure(error, to.path()));
  report(Step::inPlace);

  // From here the copy stays whatever happens. A source that cannot be
  // marked is still removed, the copy's record kept until then; so is one
  // that only the copy's record identifies, whose record stays until the
  // source is gone or back.
  const bool marked = aside.markMoved() == 0;
  const bool recordNeeded = !marked || aside.identifiedByCopyOnly();
  if (!recordNeeded) HiddenCopy::dropRecord(to, copied.path);
  report(Step::markedMoved);
  FileOperationOutcome outcome = removeSource(from, aside, to, checked);
  if (outcome.succeeded()) outcome.namesCopiedApart = copied.namesCopiedApart;
  if (recordNeeded && !(aside.identifiedByCopyOnly() && aside.holdsRecord())) HiddenCopy::dropRecord(to, copied.path);
  return outcome;
}

}  // namespace

namespace ItemMover {

FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon, CopiedLinks* links) {
  return moveItem(source, destination, {}, abandon, links);
}

FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination, const AfterStep& afterStep,
                              const std::atomic<bool>* abandon, CopiedLinks* links) {
  const ItemLocation from(source);
  if (from.error()) return FileOperationOutcome::failure(from.error(), source);
  const ItemLocation to(destination);
  if (to.error()) return FileOperationOutcome::failure(to.error(), destination);

  FolderTreeWalk::Status item{};
  if (int error = DirectoryReader::statEntry(from.parentFd(), from.name(), STATX_TYPE, item))
    return FileOperationOutcome::failure(error, source);
  const bool folder = S_ISDIR(item.stx_mode);
  const int error = NoReplaceRename::rename(from.parentFd(), from.name(), to.parentFd(), to.name(), folder);
  if (error == 0) return FileOperationOutcome::success(to.path());
  if (error == EXDEV) return moveAcross(from, to, folder, afterStep, abandon, links);
  const QByteArray concerned = refusedRenameConcerns(from, to, error);
  if (concerned == from.parentPath() || concerned == to.parentPath())
    return FileOperationOutcome::notWritten(error, concerned);
  return FileOperationOutcome::failure(error, concerned);
}

}  // namespace ItemMover
