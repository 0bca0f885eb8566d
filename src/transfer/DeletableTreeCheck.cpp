/*
 * Walks a tree without changing it, testing each entry against the rights in the folder holding
 * it, whose status is on top of the folders_ stack.
 */
#include "transfer/DeletableTreeCheck.h"

#include "files/DirectoryReader.h"

int DeletableTreeCheck::check(int parentFd, const char* name, std::string& failedPath) {
  DeletableTreeCheck deletable;
  FolderTreeWalk::Status parent{};
  int error = DirectoryReader::statOpen(parentFd, STATX_BASIC_STATS, parent);
  // Also puts the parent on the stack, so that folders_.back() exists when the walk tests `name`
  // itself.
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
  if (const int error = rights_.inFolder(fd, folder)) return error;
  folders_.push_back(folder);
  return 0;
}

int DeletableTreeCheck::checkEntry(const FolderTreeWalk::Status& entry) const {
  return rights_.ofEntry(entry, folders_.back());
}

int DeletableTreeCheck::entry(const FolderTreeWalk::Visit& visit) { return checkEntry(visit.status); }

int DeletableTreeCheck::enterFolder(const FolderTreeWalk::Visit& visit, int fd) {
  // Must come before checkFolder pushes this folder: its own removal depends on the folder above.
  if (int error = checkEntry(visit.status)) return error;
  return checkFolder(fd, visit.status);
}

int DeletableTreeCheck::leaveFolder(const FolderTreeWalk::Visit&, int) {
  folders_.pop_back();
  return 0;
}
