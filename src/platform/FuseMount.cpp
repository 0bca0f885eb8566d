#include "platform/FuseMount.h"

#include <linux/magic.h>
#include <sys/statfs.h>

#include "platform/PathBytes.h"

namespace {
bool isFuse(const struct statfs& volume) { return volume.f_type == FUSE_SUPER_MAGIC; }
}  // namespace

namespace FuseMount {

bool holdsFolder(int folderFd) {
  struct statfs volume {};
  return ::fstatfs(folderFd, &volume) == 0 && isFuse(volume);
}

bool holdsPath(const QByteArray& path) {
  // The folder's, which a link at the path does not lead away from.
  const QByteArray parent = PathBytes::parentPath(path);
  struct statfs volume {};
  return !parent.isEmpty() && ::statfs(parent.constData(), &volume) == 0 && isFuse(volume);
}

}  // namespace FuseMount
