#include "transfer/DeletableTreeCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/DirectoryReader.h"

namespace {

bool hasAttribute(const FolderTreeWalk::Status& status, uint64_t attribute) {
  return (status.stx_attributes_mask & attribute) && (status.stx_attributes & attribute);
}

bool undeletable(const FolderTreeWalk::Status& status) {
  return hasAttribute(status, STATX_ATTR_IMMUTABLE) || hasAttribute(status, STATX_ATTR_APPEND);
}

}  // namespace

int DeletableTreeCheck::check(int parentFd, const char* name, std::string& failedPath) {
  DeletableTreeCheck deletable(::geteuid());
  FolderTreeWalk::Status parent{};
  int error = DirectoryReader::statOpen(parentFd, STATX_BASIC_STATS, parent);
  if (!error) error = deletable.checkFolder(parentFd, parent);
  if (error) {
    failedPath.clear();
    return error;
  }
  FolderTreeWalk walk;
  error = walk.walk(parentFd, name, deletable);
  if (error) failedPath = walk.failedPath();
  return error;
}

int DeletableTreeCheck::checkFolder(int fd, const FolderTreeWalk::Status& folder) {
  // An entry of an immutable or append-only folder cannot be unlinked.
  if (undeletable(folder)) return EPERM;
  if (::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) != 0) return errno;
  folders_.push_back(folder);
  return 0;
}

int DeletableTreeCheck::checkEntry(const FolderTreeWalk::Status& entry) const {
  if (undeletable(entry)) return EPERM;
  // In a sticky folder only the entry's owner, the folder's owner or root
  // may remove it.
  const FolderTreeWalk::Status& folder = folders_.back();
  if ((folder.stx_mode & S_ISVTX) && caller_ != 0 && caller_ != entry.stx_uid && caller_ != folder.stx_uid)
    return EPERM;
  return 0;
}

int DeletableTreeCheck::entry(const FolderTreeWalk::Visit& visit) { return checkEntry(visit.status); }

int DeletableTreeCheck::enterFolder(const FolderTreeWalk::Visit& visit, int fd) {
  if (int error = checkEntry(visit.status)) return error;
  return checkFolder(fd, visit.status);
}

int DeletableTreeCheck::leaveFolder(const FolderTreeWalk::Visit&, int) {
  folders_.pop_back();
  return 0;
}
