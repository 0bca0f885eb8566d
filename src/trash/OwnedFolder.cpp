#include "trash/OwnedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "mounts/FileSystemQuirks.h"

namespace {

constexpr int kOwnedFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Why `name` could not be opened: ELOOP when it is a link, else `error`.
int openRefusal(int parentFd, const char* name, int error) {
  struct stat entry {};
  if (::fstatat(parentFd, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode)) return ELOOP;
  return error;
}

}  // namespace

namespace OwnedFolder {

int open(int parentFd, const char* name, uid_t owner, bool create, bool& made) {
  made = false;
  int fd = ::openat(parentFd, name, kOwnedFolderFlags);
  if (fd < 0 && errno == ENOENT && create) {
    if (::mkdirat(parentFd, name, S_IRWXU) == 0) {
      made = true;
    } else if (errno != EEXIST) {
      // fusefat refuses with EPERM a folder a full drive has no room for,
      // and leaves its entry, empty, under the name that was free a moment
      // ago: that goes again.
      const int error = FileSystemQuirks::lackOfRoomAsSuch(parentFd, errno);
      if (error == ENOSPC) ::unlinkat(parentFd, name, AT_REMOVEDIR);
      return -error;
    }
    fd = ::openat(parentFd, name, kOwnedFolderFlags);
  }
  if (fd < 0) return -openRefusal(parentFd, name, errno);
  struct stat folder {};
  int error = ::fstat(fd, &folder) == 0 ? 0 : errno;
  if (!error && !FileSystemQuirks::mayBeOwnedBy(fd, folder.st_uid, made ? ::geteuid() : owner)) error = EACCES;
  if (error) {
    ::close(fd);
    return -error;
  }
  return fd;
}

}  // namespace OwnedFolder
