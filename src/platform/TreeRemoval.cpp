/*
 * Unlinks a tree as the walk reports it: entries first, then a folder once what it held is gone.
 * An errno returned from a callback ends the walk and reaches the caller. removeOnItsFileSystem
 * also requires the start to be the expected object, and has mount points recorded in kept_ and
 * passed over instead of failing the walk.
 */
#include "platform/TreeRemoval.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

int TreeRemoval::checkStart(const FolderTreeWalk::Visit& visit) {
  // The first visit is the start, so only that one is compared; a mismatch gives ESTALE before
  // anything is unlinked.
  if (started_) return 0;
  started_ = true;
  if (!expected_) return 0;
  // The start's status is always examined in full.
  return FileIdentity::of(visit.status) == *expected_ ? 0 : ESTALE;
}

int TreeRemoval::entry(const FolderTreeWalk::Visit& visit) {
  if (int error = checkStart(visit)) return error;
  if (::unlinkat(visit.parentFd, visit.name, 0) == 0) return 0;
  // A file something is mounted over.
  if (errno == EBUSY && keepMounts_) {
    kept_.emplace_back(visit.path);
    return 0;
  }
  return errno;
}

int TreeRemoval::enterFolder(const FolderTreeWalk::Visit& visit, int) { return checkStart(visit); }

int TreeRemoval::leaveFolder(const FolderTreeWalk::Visit& visit, int) {
  // A folder above a kept mount cannot be empty, so removing it would fail with ENOTEMPTY and end
  // the walk.
  if (isKeptBelow(visit.path)) return 0;
  if (::unlinkat(visit.parentFd, visit.name, AT_REMOVEDIR) == 0) return 0;
  if (errno == EBUSY && keepMounts_) {
    kept_.emplace_back(visit.path);
    return 0;
  }
  return errno;
}

int TreeRemoval::otherMount(const FolderTreeWalk::Visit& visit) {
  if (!keepMounts_) return FolderTreeWalk::Visitor::otherMount(visit);
  kept_.emplace_back(visit.path);
  return 0;
}

bool TreeRemoval::isKeptBelow(std::string_view folder) const {
  for (const std::string& kept : kept_) {
    // The "/" test keeps siblings apart: with "a/bc" kept, folder "a" matches, but "a/b" does not,
    // as the next byte is "c".
    if (kept.size() > folder.size() && kept.compare(0, folder.size(), folder) == 0 && kept[folder.size()] == '/')
      return true;
  }
  return false;
}

int TreeRemoval::remove(int parentFd, const char* name, std::string* failedPath) {
  // Only the type is needed, which reading the folder gives.
  FolderTreeWalk walk(FolderTreeWalk::Detail::foldersOnly);
  TreeRemoval removal;
  const int error = walk.walk(parentFd, name, removal);
  if (error && failedPath) *failedPath = walk.failedPath();
  return error;
}

int TreeRemoval::removeOnItsFileSystem(int parentFd, const char* name, const FileIdentity& expected,
                                       std::string* failedPath) {
  FolderTreeWalk walk(FolderTreeWalk::Detail::foldersOnly);
  TreeRemoval removal;
  removal.expected_ = expected;
  removal.keepMounts_ = true;
  const int error = walk.walk(parentFd, name, removal);
  if (error) {
    if (failedPath) *failedPath = walk.failedPath();
    return error;
  }
  // The walk itself succeeded, but a kept mount means the tree is not wholly gone, so the first
  // one is reported.
  if (removal.kept_.empty()) return 0;
  if (failedPath) *failedPath = removal.kept_.front();
  return EBUSY;
}
