#include "platform/FileSystemQuirks.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <cerrno>

#include "platform/PathBytes.h"

namespace {
bool isFuse(const struct statfs& volume) { return volume.f_type == FUSE_SUPER_MAGIC; }

bool renumbers(const struct statfs& volume) {
  return isFuse(volume) || volume.f_type == MSDOS_SUPER_MAGIC || volume.f_type == EXFAT_SUPER_MAGIC;
}
}  // namespace

namespace FileSystemQuirks {

bool renameMaySetTimes(int folderFd) {
  struct statfs volume {};
  return ::fstatfs(folderFd, &volume) == 0 && isFuse(volume);
}

bool renumbersEntries(int folderFd) {
  struct statfs volume {};
  return ::fstatfs(folderFd, &volume) == 0 && renumbers(volume);
}

bool renumbersEntriesAt(const QByteArray& path) {
  // The folder's, which a link at the path does not lead away from.
  const QByteArray parent = PathBytes::parentPath(path);
  struct statfs volume {};
  return !parent.isEmpty() && ::statfs(parent.constData(), &volume) == 0 && renumbers(volume);
}

// The drives whose entries are numbered by their drivers are those.
bool keepsChangeTimes(int folderFd) { return !renumbersEntries(folderFd); }

int lackOfRoomAsSuch(int fd, int error) {
  struct statvfs volume {};
  return error == EPERM && ::fstatvfs(fd, &volume) == 0 && volume.f_bavail == 0 ? ENOSPC : error;
}

}  // namespace FileSystemQuirks
