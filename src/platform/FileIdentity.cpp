/*
 * Reads device and inode in a single lstat, so both describe one object.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

std::optional<FileIdentity> FileIdentity::of(const QByteArray& path) {
  struct stat status {};
  if (path.isEmpty() || ::lstat(path.constData(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}
