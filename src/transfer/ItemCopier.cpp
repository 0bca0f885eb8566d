#include "transfer/ItemCopier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/DirectoryReader.h"
#include "files/FolderTreeWalk.h"
#include "files/ItemLocation.h"
#include "transfer/ItemTreeCopy.h"

namespace {

using Status = FolderTreeWalk::Status;

bool sameEntry(const Status& a, const Status& b) {
  return a.stx_ino == b.stx_ino && a.stx_dev_major == b.stx_dev_major && a.stx_dev_minor == b.stx_dev_minor;
}

// Whether the folder `folderFd` is `item` or lies anywhere below it, found
// by climbing "..": links on the way to the folder cannot hide it.
bool isWithin(int folderFd, const Status& item) {
  int current = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  bool within = false;
  Status here{};
  while (current >= 0 && DirectoryReader::statOpen(current, STATX_INO, here) == 0) {
    if (sameEntry(here, item)) {
      within = true;
      break;
    }
    Status up{};
    const int parent = DirectoryReader::openFolderAt(current, "..");
    ::close(current);
    current = parent;
    if (current < 0 || DirectoryReader::statOpen(current, STATX_INO, up) != 0 || sameEntry(up, here)) break;
  }
  if (current >= 0) ::close(current);
  return within;
}

// Checks every entry of a tree for mounts before anything is made: a file
// can be mounted on as well as a folder.
class MountCheck : public FolderTreeWalk::Visitor {};

// The copy itself; the summary of the source as read goes to `sourceAsRead`
// when one is given.
FileOperationOutcome copyReading(const QByteArray& source, const QByteArray& destination, TreeSummary* sourceAsRead,
                                 const std::atomic<bool>* abandon, CopiedLinks* links) {
  const ItemLocation from(source);
  if (from.error()) return FileOperationOutcome::failure(from.error(), source);
  const ItemLocation to(destination);
  if (to.error()) return FileOperationOutcome::failure(to.error(), destination);

  Status item{};
  if (int error = DirectoryReader::statEntry(from.parentFd(), from.name(), STATX_BASIC_STATS, item))
    return FileOperationOutcome::failure(error, source);
  Status taken{};
  if (DirectoryReader::statEntry(to.parentFd(), to.name(), STATX_TYPE, taken) == 0)
    return FileOperationOutcome::failure(EEXIST, destination);
  if (S_ISDIR(item.stx_mode) && isWithin(to.parentFd(), item))
    return FileOperationOutcome::failure(EINVAL, destination);

  FolderTreeWalk check(FolderTreeWalk::Detail::everything);
  MountCheck noMounts;
  if (int error = check.walk(from.parentFd(), from.name(), noMounts))
    return FileOperationOutcome::walkFailure(error, from.pathOf(check.failedPath()));

  ItemTreeCopy copy(to.parentFd(), to.name(), abandon, links);
  FolderTreeWalk walk;
  if (int error = walk.walk(from.parentFd(), from.name(), copy)) {
    copy.takeBack();
    // A full or read-only destination is named, not the source entry that
    // was being copied to it.
    if (!copy.destinationFailure().empty())
      return FileOperationOutcome::failure(error, to.pathOf(copy.destinationFailure()));
    return FileOperationOutcome::walkFailure(error, from.pathOf(walk.failedPath()));
  }
  if (sourceAsRead) *sourceAsRead = copy.sourceAsRead();
  if (links) links->offer(copy.copies());
  FileOperationOutcome copied = FileOperationOutcome::success(to.path());
  copied.namesCopiedApart = copy.namesCopiedApart();
  return copied;
}

}  // namespace

namespace ItemCopier {

FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon) {
  return copyReading(source, destination, nullptr, abandon, nullptr);
}

FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination, TreeSummary& sourceAsRead,
                              const std::atomic<bool>* abandon, CopiedLinks* links) {
  return copyReading(source, destination, &sourceAsRead, abandon, links);
}

}  // namespace ItemCopier
