#include "mounts/FileSystemQuirks.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "runtime/PathBytes.h"

namespace {
bool isFuse(const struct statfs& volume) { return volume.f_type == FUSE_SUPER_MAGIC; }

bool renumbers(const struct statfs& volume) {
  return isFuse(volume) || volume.f_type == MSDOS_SUPER_MAGIC || volume.f_type == EXFAT_SUPER_MAGIC;
}

// The type /proc/self/mountinfo gives the mount holding `fd` ("fuse.fusefat",
// "fuseblk"); empty when unknown.
std::string mountTypeOf(int fd) {
  struct statx status {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &status) != 0 || !(status.stx_mask & STATX_MNT_ID)) return {};
  std::ifstream table("/proc/self/mountinfo");
  const std::string id = std::to_string(status.stx_mnt_id) + ' ';
  for (std::string line; std::getline(table, line);) {
    if (!line.starts_with(id)) continue;
    // "<id> <parent> <dev> <root> <point> <options> [<tags>...] - <type> ..."
    const size_t separator = line.find(" - ");
    if (separator == std::string::npos) return {};
    const size_t start = separator + 3;
    return line.substr(start, line.find(' ', start) - start);
  }
  return {};
}

// Whether the FUSE mount holding `fd` is run by fusefat.
bool isFusefat(int fd) { return mountTypeOf(fd) == "fuse.fusefat"; }

bool isFatOrExfatDrive(int fd) {
  struct statfs volume {};
  if (::fstatfs(fd, &volume) != 0) return false;
  return FileSystemQuirks::isFatOrExfat(volume.f_type, isFuse(volume) ? mountTypeOf(fd) : std::string());
}
}  // namespace

namespace FileSystemQuirks {

bool renameMaySetTimes(int folderFd) {
  struct statfs volume {};
  return ::fstatfs(folderFd, &volume) == 0 && isFuse(volume) && isFusefat(folderFd);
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

bool isFatOrExfat(int64_t fileSystemType, std::string_view mountType) {
  if (fileSystemType == MSDOS_SUPER_MAGIC || fileSystemType == EXFAT_SUPER_MAGIC) return true;
  // exfat-fuse mounts as fuseblk, with the block device as its source and
  // no name of its own in the options: nothing in the mount table tells it
  // from another driver of a block device (ntfs-3g), which is taken for
  // one too.
  return fileSystemType == FUSE_SUPER_MAGIC && (mountType == "fuse.fusefat" || mountType == "fuseblk");
}

bool keepsChangeTimes(int folderFd) { return !isFatOrExfatDrive(folderFd); }

int timeStepSeconds(int folderFd) {
  struct statfs volume {};
  if (::fstatfs(folderFd, &volume) != 0) return kCoarsestTimeStep;
  if (volume.f_type == MSDOS_SUPER_MAGIC) return kCoarsestTimeStep;
  if (!isFuse(volume)) return 1;
  // A FUSE drive on a block device (exfat-fuse, ntfs-3g) keeps whole
  // seconds or finer; one on an image or elsewhere may be any driver, and
  // fusefat keeps FAT's steps.
  const std::string type = mountTypeOf(folderFd);
  return type == "fuseblk" ? 1 : kCoarsestTimeStep;
}

bool keepsRenamedFolders(int folderFd) {
  struct statfs volume {};
  return ::fstatfs(folderFd, &volume) != 0 || !isFuse(volume) || !isFusefat(folderFd);
}

bool keepsRenamedFoldersAt(const QByteArray& path) {
  const QByteArray parent = PathBytes::parentPath(path);
  if (parent.isEmpty()) return true;
  const int folder = ::open(parent.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return true;
  const bool keeps = keepsRenamedFolders(folder);
  ::close(folder);
  return keeps;
}

bool mayBeOwnedBy(int fd, uid_t shownOwner, uid_t user) { return shownOwner == user || isFatOrExfatDrive(fd); }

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

int lackOfRoomAsSuch(int fd, int error) {
  if (error != EPERM) return error;
  // fusefat reports no size for FAT32: its EPERM is the only word there of
  // a full drive.
  const std::optional<uint64_t> free = freeBytes(fd);
  return (free ? *free == 0 : isFusefat(fd)) ? ENOSPC : error;
}

}  // namespace FileSystemQuirks
