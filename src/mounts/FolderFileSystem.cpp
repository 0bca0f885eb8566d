/*
 * Turns a folder path into the figures of the file system it lives on. Links are followed, and
 * anything other than a folder is turned away before statvfs is asked.
 */
#include "mounts/FolderFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

std::optional<FolderFileSystem> FolderFileSystem::ofFolder(const QByteArray& path) {
  if (path.isEmpty()) return std::nullopt;
  struct statx info {};
  if (statx(AT_FDCWD, path.constData(), AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0 || !S_ISDIR(info.stx_mode)) {
    return std::nullopt;
  }
  struct statvfs sizes {};
  if (statvfs(path.constData(), &sizes) != 0) return std::nullopt;
  return fromStatvfs(sizes);
}

FolderFileSystem FolderFileSystem::fromStatvfs(const struct statvfs& sizes) {
  FolderFileSystem result;
  // Block counts are in units of f_frsize: 1000 blocks of 4096 give a capacity of 4096000.
  const auto fragment = static_cast<int64_t>(sizes.f_frsize);
  result.capacity = static_cast<int64_t>(sizes.f_blocks) * fragment;
  result.freeSize = static_cast<int64_t>(sizes.f_bfree) * fragment;
  result.nodes = static_cast<int64_t>(sizes.f_files);
  result.available = static_cast<int64_t>(sizes.f_bavail) * fragment;
  return result;
}
