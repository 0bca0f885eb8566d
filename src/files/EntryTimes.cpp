#include "files/EntryTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "mounts/FileSystemQuirks.h"

std::optional<EntryTimes> EntryTimes::of(int folderFd, const char* name) {
  struct statx status {};
  if (::statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_ATIME | STATX_MTIME, &status) != 0)
    return std::nullopt;
  EntryTimes times;
  times.times_[0] = {status.stx_atime.tv_sec, long(status.stx_atime.tv_nsec)};
  times.times_[1] = {status.stx_mtime.tv_sec, long(status.stx_mtime.tv_nsec)};
  return times;
}

std::optional<EntryTimes> EntryTimes::beforeRename(int folderFd, const char* name) {
  return FileSystemQuirks::renameMaySetTimes(folderFd) ? of(folderFd, name) : std::nullopt;
}

int EntryTimes::giveTo(int folderFd, const char* name) const {
  return ::utimensat(folderFd, name, times_, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}
