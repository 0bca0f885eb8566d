#include "platform/AsideFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace {

constexpr int kAsideAttempts = 16;

QByteArray asideName() {
  std::random_device random;
  return ".trevant-aside-" + QByteArray::number(static_cast<qulonglong>(random()) << 32 | random(), 36);
}

// Whether the folder open as `fd` is a private one of this process's user
// on `device`, with nothing in it.
bool isPrivateEmptyFolder(int fd, dev_t device) {
  struct stat folder {};
  return ::fstat(fd, &folder) == 0 && S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() &&
         (folder.st_mode & 077) == 0 && folder.st_dev == device && folder.st_nlink == 2;
}

}  // namespace

AsideFolder::~AsideFolder() {
  if (!folder_.valid()) return;
  // Only the folder made here is removed, only while it is at its name, and
  // only when empty: an entry that could not leave it stays with it.
  struct stat made {};
  struct stat atName {};
  if (::fstat(folder_.get(), &made) == 0 && ::fstatat(parentFd_, name_.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
      FileIdentity::of(made) == FileIdentity::of(atName)) {
    ::unlinkat(parentFd_, name_.constData(), AT_REMOVEDIR);
  }
}

int AsideFolder::make(int parentFd, dev_t device) {
  for (int attempt = 0; attempt < kAsideAttempts; ++attempt) {
    const QByteArray name = asideName();
    if (::mkdirat(parentFd, name.constData(), S_IRWXU) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    FileDescriptor folder(::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) return errno;
    if (!isPrivateEmptyFolder(folder.get(), device)) return EACCES;
    folder_ = std::move(folder);
    parentFd_ = parentFd;
    name_ = name;
    return 0;
  }
  return EEXIST;
}

int AsideFolder::takeIn(int fromFd, const char* name, const FileIdentity& expected) {
  if (::renameat2(fromFd, name, folder_.get(), entryName(), RENAME_NOREPLACE) != 0) return errno;
  fromFd_ = fromFd;
  fromName_ = name;
  struct stat entry {};
  if (::fstatat(folder_.get(), entryName(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && FileIdentity::of(entry) == expected) {
    return 0;
  }
  putBack();
  return ESTALE;
}

int AsideFolder::moveOut(int toFd, const char* name) {
  return ::renameat2(folder_.get(), entryName(), toFd, name, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int AsideFolder::putBack() { return moveOut(fromFd_, fromName_.constData()); }
