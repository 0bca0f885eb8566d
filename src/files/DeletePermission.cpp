/*
 * Asks the kernel with the effective ids (AT_EACCESS) and adds the sticky-folder ownership rule,
 * which that check on the folder does not cover.
 */
#include "files/DeletePermission.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace DeletePermission {

bool mayRemove(const QByteArray& parent, const QByteArray& path) {
  if (::faccessat(AT_FDCWD, parent.constData(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  struct stat folder {};
  if (::stat(parent.constData(), &folder) != 0) return false;
  if (!(folder.st_mode & S_ISVTX)) return true;
  // The sticky bit: only the folder's owner, the entry's owner or root.
  const uid_t user = ::geteuid();
  if (user == 0 || folder.st_uid == user) return true;
  struct stat entry {};
  // lstat takes the owner of a link itself, not its target's; an entry that cannot be examined
  // answers no.
  return ::lstat(path.constData(), &entry) == 0 && entry.st_uid == user;
}

std::optional<bool> isWritable(const QByteArray& path) {
  if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0) return true;
  switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return false;
    default:
      return std::nullopt;
  }
}

}  // namespace DeletePermission
