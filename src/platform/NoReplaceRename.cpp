#include "platform/NoReplaceRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace NoReplaceRename {

int rename(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  if (::renameat2(fromFd, fromName, toFd, toName, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL || folder) return errno;
  if (::linkat(fromFd, fromName, toFd, toName, 0) != 0) return errno;
  if (::unlinkat(fromFd, fromName, 0) == 0) return 0;
  const int error = errno;
  ::unlinkat(toFd, toName, 0);
  return error;
}

}  // namespace NoReplaceRename
