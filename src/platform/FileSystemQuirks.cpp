#include "platform/FileSystemQuirks.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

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

// The drives that number their entries are those that keep no owners.
bool mayBeOwnedBy(int fd, uid_t shownOwner, uid_t user) { return shownOwner == user || renumbersEntries(fd); }

bool mayBeOwn(int fd, uid_t shownOwner) { return mayBeOwnedBy(fd, shownOwner, ::geteuid()); }

std::optional<uint64_t> freeBytes(int fd) {
  struct statvfs volume {};
  if (::fstatvfs(fd, &volume) != 0 || volume.f_blocks == 0) return std::nullopt;
  return uint64_t(volume.f_bavail) * volume.f_frsize;
}

bool mayHold(int fd, uint64_t bytes) {
  const std::optional<uint64_t> free = freeBytes(fd);
  return !free || *free >= bytes;
}

int lackOfRoomAsSuch(int fd, int error) { return error == EPERM && freeBytes(fd) == uint64_t{0} ? ENOSPC : error; }

}  // namespace FileSystemQuirks
