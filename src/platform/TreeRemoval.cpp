#include "platform/TreeRemoval.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int TreeRemoval::entry(const FolderTreeWalk::Visit& visit) {
  return ::unlinkat(visit.parentFd, visit.name, 0) == 0 ? 0 : errno;
}

int TreeRemoval::leaveFolder(const FolderTreeWalk::Visit& visit, int) {
  return ::unlinkat(visit.parentFd, visit.name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

int TreeRemoval::remove(int parentFd, const char* name, std::string* failedPath) {
  // Only the type is needed, which reading the folder gives.
  FolderTreeWalk walk(FolderTreeWalk::Detail::foldersOnly);
  TreeRemoval removal;
  const int error = walk.walk(parentFd, name, removal);
  if (error && failedPath) *failedPath = walk.failedPath();
  return error;
}
