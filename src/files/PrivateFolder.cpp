/*
 * Makes folders with owner-only rights and checks who owns one. makePath() works upwards by
 * recursion until a folder exists, then calls make() on the way back down.
 */
#include "files/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/PathBytes.h"

namespace PrivateFolder {

int make(const QByteArray& path) { return ::mkdir(path.constData(), S_IRWXU) == 0 ? 0 : errno; }

int makePath(const QByteArray& path) {
  struct stat status {};
  if (::stat(path.constData(), &status) == 0) return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
  QByteArray trimmed = path;
  while (trimmed.size() > 1 && trimmed.endsWith('/')) trimmed.chop(1);
  const QByteArray parent = PathBytes::parentPath(trimmed);
  if (!parent.isEmpty() && parent != "/") {
    // With only "/a" there, "/a/b/c" first makes "/a/b" here, then "c" below.
    if (const int error = makePath(parent)) return error;
  }
  const int error = make(trimmed);
  // Someone else may have made it in the meantime.
  if (error == EEXIST && ::stat(trimmed.constData(), &status) == 0 && S_ISDIR(status.st_mode)) return 0;
  // A dangling link ends here with EEXIST: mkdir finds the name taken, stat no folder behind it.
  return error;
}

bool isOwnRealFolder(const QByteArray& path) {
  struct stat status {};
  return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

}  // namespace PrivateFolder
