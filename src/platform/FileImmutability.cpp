#include "platform/FileImmutability.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::optional<FileImmutability::Flags> FileImmutability::of(const QByteArray& path) {
  struct statx status {};
  if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &status) != 0)
    return std::nullopt;
  const auto known = status.stx_attributes_mask;
  if (!(known & STATX_ATTR_IMMUTABLE) || !(known & STATX_ATTR_APPEND)) return std::nullopt;
  return Flags{(status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0, (status.stx_attributes & STATX_ATTR_APPEND) != 0};
}

namespace {
// The entry as opened for the flag ioctls; -1 with errno set when it is not
// a regular file or folder, or was swapped for another between the look and
// the opening.
int openForFlags(const QByteArray& path) {
  struct stat before {};
  if (::lstat(path.constData(), &before) != 0) return -1;
  if (!S_ISREG(before.st_mode) && !S_ISDIR(before.st_mode)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  // O_NONBLOCK: nothing here reads; the descriptor only carries the ioctls.
  const int descriptor = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0 || opened.st_dev != before.st_dev || opened.st_ino != before.st_ino) {
    ::close(descriptor);
    errno = EAGAIN;
    return -1;
  }
  return descriptor;
}
}  // namespace

int FileImmutability::write(const QByteArray& path, Flags flags) {
  const std::optional<Flags> current = of(path);
  if (current && *current == flags) return 0;
  const int descriptor = openForFlags(path);
  if (descriptor < 0) return errno;
  // The kernel reads and writes an int, whatever the ioctl's declared type.
  int attributes = 0;
  int result = 0;
  if (::ioctl(descriptor, FS_IOC_GETFLAGS, &attributes) != 0) {
    result = errno;
  } else {
    // ext4 changes no other flag of an immutable entry: the immutable flag
    // goes first and comes back last.
    const int unlocked = (attributes & ~(FS_IMMUTABLE_FL | FS_APPEND_FL)) | (flags.appendOnly ? FS_APPEND_FL : 0);
    const int wanted = unlocked | (flags.immutable ? FS_IMMUTABLE_FL : 0);
    if (unlocked != attributes && wanted != attributes && ::ioctl(descriptor, FS_IOC_SETFLAGS, &unlocked) != 0) {
      result = errno;
    } else if (wanted != unlocked && ::ioctl(descriptor, FS_IOC_SETFLAGS, &wanted) != 0) {
      result = errno;
    }
  }
  ::close(descriptor);
  return result;
}
