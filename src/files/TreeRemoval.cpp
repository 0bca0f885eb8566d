/*
 * Deletes a tree in two ways. In remove, a FolderTreeWalk calls back into a TreeRemoval, whose
 * unlinkat results decide whether the walk goes on; removeOnItsFileSystem leaves the whole work to
 * ClimbingTreeRemoval and passes on its outcome.
 */
#include "files/TreeRemoval.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/ClimbingTreeRemoval.h"

int TreeRemoval::entry(const FolderTreeWalk::Visit& visit) {
  if (::unlinkat(visit.parentFd, visit.name, 0) == 0) return 0;
  return errno;
}

// Relies on the folder being empty by now: AT_REMOVEDIR makes unlinkat act as rmdir, which refuses
// a folder that still holds something.
int TreeRemoval::leaveFolder(const FolderTreeWalk::Visit& visit, int) {
  if (::unlinkat(visit.parentFd, visit.name, AT_REMOVEDIR) == 0) return 0;
  return errno;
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
  const ClimbingTreeRemoval::Outcome outcome = ClimbingTreeRemoval::remove(parentFd, name, expected);
  if (!outcome.whole() && failedPath) *failedPath = outcome.firstLeft;
  return outcome.error;
}
