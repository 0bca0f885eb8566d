#include "platform/ItemMover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/DeletableTreeCheck.h"
#include "platform/DirectoryReader.h"
#include "platform/HiddenCopy.h"
#include "platform/ItemLocation.h"
#include "platform/NoReplaceRename.h"
#include "platform/TreeRemoval.h"
#include "platform/TreeSummary.h"

namespace {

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
  const FileOperationOutcome copied = HiddenCopy::make(from, to, asRead, abandon);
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

  if (int error = NoReplaceRename::rename(to.parentFd(), hidden.name(), to.parentFd(), to.name(), folder))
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
  const int error = NoReplaceRename::rename(from.parentFd(), from.name(), to.parentFd(), to.name(), folder);
  if (error == 0) return FileOperationOutcome::success(to.path());
  if (error == EXDEV) return moveAcross(from, to, folder, afterCopy, abandon);
  return FileOperationOutcome::failure(error, error == EEXIST ? to.path() : from.path());
}

}  // namespace ItemMover
