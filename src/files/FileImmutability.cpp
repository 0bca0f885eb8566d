#include "files/FileImmutability.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/FileDescriptor.h"

namespace {

using Flags = FileImmutability::Flags;

std::optional<Flags> flagsOf(int dirFd, const char* name, int extraFlags) {
  struct statx status {};
  if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | extraFlags, STATX_BASIC_STATS, &status) != 0)
    return std::nullopt;
  const auto known = status.stx_attributes_mask;
  if (!(known & STATX_ATTR_IMMUTABLE) || !(known & STATX_ATTR_APPEND)) return std::nullopt;
  return Flags{(status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0, (status.stx_attributes & STATX_ATTR_APPEND) != 0};
}

// Gives the open `descriptor` exactly `flags`: 0 or the errno.
int writeFlags(int descriptor, Flags flags) {
  // The kernel reads and writes an int, whatever the ioctl's declared type.
  int attributes = 0;
  if (::ioctl(descriptor, FS_IOC_GETFLAGS, &attributes) != 0) return errno;
  // ext4 changes no other flag of an immutable entry: the immutable flag
  // goes first and comes back last.
  const int unlocked = (attributes & ~(FS_IMMUTABLE_FL | FS_APPEND_FL)) | (flags.appendOnly ? FS_APPEND_FL : 0);
  const int wanted = unlocked | (flags.immutable ? FS_IMMUTABLE_FL : 0);
  if (unlocked != attributes && wanted != attributes && ::ioctl(descriptor, FS_IOC_SETFLAGS, &unlocked) != 0)
    return errno;
  if (wanted != unlocked && wanted != attributes && ::ioctl(descriptor, FS_IOC_SETFLAGS, &wanted) != 0) return errno;
  return 0;
}

// Gives the object the O_PATH descriptor `named` names exactly `flags`:
// such a descriptor carries no ioctl, the object itself opened through it
// does. It must be `expected`, a regular file or a folder (nothing else is
// ever opened, never a device or a fifo), both when named and once open:
// another object found is refused with `swapped`. It is opened through
// /proc/self/fd; without /proc, a folder through itself and anything else
// by `name` in `dirFd`, when given.
int writeNamed(int named, const struct stat& expected, Flags flags, int swapped, int dirFd, const char* name) {
  if (!S_ISREG(expected.st_mode) && !S_ISDIR(expected.st_mode)) return EOPNOTSUPP;
  struct stat opened {};
  if (::fstat(named, &opened) != 0 || FileIdentity::of(opened) != FileIdentity::of(expected) ||
      (opened.st_mode & S_IFMT) != (expected.st_mode & S_IFMT))
    return swapped;
  // O_NONBLOCK: nothing here reads; the descriptor only carries the ioctls.
  constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int descriptor = ::open(("/proc/self/fd/" + std::to_string(named)).c_str(), kOpenFlags);
  if (descriptor < 0 && errno == ENOENT) {
    if (S_ISDIR(expected.st_mode))
      descriptor = ::openat(named, ".", kOpenFlags | O_DIRECTORY);
    else if (name)
      descriptor = ::openat(dirFd, name, kOpenFlags | O_NOFOLLOW);
  }
  if (descriptor < 0) return errno;
  const int result = ::fstat(descriptor, &opened) != 0                        ? errno
                     : FileIdentity::of(opened) != FileIdentity::of(expected) ? swapped
                                                                              : writeFlags(descriptor, flags);
  ::close(descriptor);
  return result;
}

// Gives the entry `name` of `dirFd` exactly `flags`. It is examined without
// following a link, left alone when it has them already, and opened with
// O_NOFOLLOW; the opened object must be the one examined (and, when given,
// `expected`).
int writeAt(int dirFd, const char* name, Flags flags, const std::optional<FileIdentity>& expected) {
  struct stat before {};
  if (::fstatat(dirFd, name, &before, AT_SYMLINK_NOFOLLOW) != 0) return expected && errno == ENOENT ? ESTALE : errno;
  if (expected && FileIdentity::of(before) != *expected) return ESTALE;
  if (flagsOf(dirFd, name, 0) == flags) return 0;
  // First only named (O_PATH opens nothing), so that an entry swapped for a
  // device or a fifo meanwhile is never opened for real.
  const FileDescriptor named(::openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!named.valid()) return errno;
  return writeNamed(named.get(), before, flags, expected ? ESTALE : EAGAIN, dirFd, name);
}

}  // namespace

std::optional<Flags> FileImmutability::of(const QByteArray& path) { return flagsOf(AT_FDCWD, path.constData(), 0); }

std::optional<Flags> FileImmutability::ofEntryAt(int parentFd, const char* name) { return flagsOf(parentFd, name, 0); }

std::optional<Flags> FileImmutability::ofOpen(int fd) { return flagsOf(fd, "", AT_EMPTY_PATH); }

int FileImmutability::write(const QByteArray& path, Flags flags) {
  return writeAt(AT_FDCWD, path.constData(), flags, std::nullopt);
}

int FileImmutability::writeEntryAt(int parentFd, const char* name, Flags flags, std::optional<FileIdentity> expected) {
  return writeAt(parentFd, name, flags, expected);
}

int FileImmutability::writeOpen(int fd, Flags flags) {
  if (ofOpen(fd) == flags) return 0;
  const int mode = ::fcntl(fd, F_GETFL);
  if (mode < 0) return errno;
  if (!(mode & O_PATH)) return writeFlags(fd, flags);
  struct stat named {};
  if (::fstat(fd, &named) != 0) return errno;
  return writeNamed(fd, named, flags, ESTALE, AT_FDCWD, nullptr);
}
