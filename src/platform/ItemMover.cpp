#include "platform/ItemMover.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/DeletableTreeCheck.h"
#include "platform/DirectoryReader.h"
#include "platform/ItemCopier.h"
#include "platform/ItemLocation.h"
#include "platform/TransferTemporary.h"
#include "platform/TreeRemoval.h"
#include "platform/TreeSummary.h"

namespace {

// How many hidden names a move across file systems tries before it gives up.
constexpr int kHiddenNameTries = 8;

// Renames without replacing anything. A file system that does not take
// RENAME_NOREPLACE (EINVAL) still moves a non-folder: a hard link at the new
// name, which fails on a taken name, then the old name unlinked.
int renameNoReplace(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  if (::renameat2(fromFd, fromName, toFd, toName, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL || folder) return errno;
  if (::linkat(fromFd, fromName, toFd, toName, 0) != 0) return errno;
  if (::unlinkat(fromFd, fromName, 0) == 0) return 0;
  const int error = errno;
  ::unlinkat(toFd, toName, 0);
  return error;
}

// Copies the item under a hidden name beside its destination: the outcome
// of the copy, whose path is the hidden copy's on success, and the source as
// the copy read it.
FileOperationOutcome copyHidden(const ItemLocation& from, const ItemLocation& to, TreeSummary& sourceAsRead,
                                const std::atomic<bool>* abandon) {
  FileOperationOutcome outcome;
  for (int attempt = 0; attempt < kHiddenNameTries; ++attempt) {
    const QByteArray hidden = to.siblingPath(TransferTemporary::makeName());
    outcome = ItemCopier::copyItem(from.path(), hidden, sourceAsRead, abandon);
    if (outcome.errnum != EEXIST || outcome.path != hidden) return outcome;
  }
  return outcome;
}

// Across file systems: checks that the source can go, copies it under a
// hidden name, checks the copy, puts it in place and deletes the source.
FileOperationOutcome moveAcross(const ItemLocation& from, const ItemLocation& to, bool folder,
                                const ItemMover::AfterCopy& afterCopy, const std::atomic<bool>* abandon) {
  FolderTreeWalk::Status taken{};
  if (DirectoryReader::statEntry(to.parentFd(), to.name(), STATX_TYPE, taken) == 0)
    return FileOperationOutcome::failure(EEXIST, to.path());
  std::string failedPath;
  if (int error = DeletableTreeCheck::check(from.parentFd(), from.name(), failedPath))
    return FileOperationOutcome::failure(error, from.pathOf(failedPath));

  TreeSummary asRead;
  const FileOperationOutcome copied = copyHidden(from, to, asRead, abandon);
  if (!copied.succeeded()) return copied;
  const ItemLocation hidden(copied.path);
  auto withoutCopy = [&](FileOperationOutcome failure) {
    TreeRemoval::remove(to.parentFd(), hidden.name());
    return failure;
  };
  auto failWithoutCopy = [&](int error, const QByteArray& path) {
    return withoutCopy(FileOperationOutcome::failure(error, path));
  };
  if (afterCopy) afterCopy(copied.path);
  if (abandon && abandon->load()) return failWithoutCopy(ECANCELED, from.path());

  TreeSummary source, copy;
  if (int error = TreeSummary::of(from.parentFd(), from.name(), source)) return failWithoutCopy(error, from.path());
  if (int error = TreeSummary::of(to.parentFd(), hidden.name(), copy)) return failWithoutCopy(error, copied.path);
  // Written or changed since the copy read it, even with the same size:
  // the copy may hold older data than the source, which must then stay.
  if (!source.unchangedSince(asRead)) return withoutCopy(FileOperationOutcome::changedWhileCopied(from.path()));
  if (!(source == copy)) return failWithoutCopy(EAGAIN, from.path());

  if (int error = renameNoReplace(to.parentFd(), hidden.name(), to.parentFd(), to.name(), folder))
    return failWithoutCopy(error, error == EEXIST ? to.path() : from.path());

  // From here the copy stays whatever happens: a source that could not be
  // deleted whole fails the item, and nothing of it is lost.
  if (int error = TreeRemoval::remove(from.parentFd(), from.name(), &failedPath))
    return FileOperationOutcome::failure(error, from.pathOf(failedPath));
  return FileOperationOutcome::success(to.path());
}

}  // namespace

namespace ItemMover {

FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon) {
  return moveItem(source, destination, {}, abandon);
}

FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination, const AfterCopy& afterCopy,
                              const std::atomic<bool>* abandon) {
  const ItemLocation from(source);
  if (from.error()) return FileOperationOutcome::failure(from.error(), source);
  const ItemLocation to(destination);
  if (to.error()) return FileOperationOutcome::failure(to.error(), destination);

  FolderTreeWalk::Status item{};
  if (int error = DirectoryReader::statEntry(from.parentFd(), from.name(), STATX_TYPE, item))
    return FileOperationOutcome::failure(error, source);
  const bool folder = S_ISDIR(item.stx_mode);
  const int error = renameNoReplace(from.parentFd(), from.name(), to.parentFd(), to.name(), folder);
  if (error == 0) return FileOperationOutcome::success(to.path());
  if (error == EXDEV) return moveAcross(from, to, folder, afterCopy, abandon);
  return FileOperationOutcome::failure(error, error == EEXIST ? to.path() : from.path());
}

}  // namespace ItemMover
