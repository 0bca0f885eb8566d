#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

struct statvfs;

// The file system a folder lives on, as statvfs reports it.
struct FolderFileSystem {
  int64_t capacity = 0;
  // Space that holds no data: f_bfree × f_frsize. The blocks kept back for
  // root count here, so capacity − freeSize is what df calls Used.
  int64_t freeSize = 0;
  // How many file-system nodes (inodes) it has in all.
  int64_t nodes = 0;
  // Space an unprivileged user can still fill: f_bavail × f_frsize.
  int64_t available = 0;

  bool operator==(const FolderFileSystem&) const = default;

  int64_t occupied() const { return capacity - freeSize; }

  // None when the path is not a folder or its file system cannot be asked.
  static std::optional<FolderFileSystem> ofFolder(const QByteArray& path);
  static FolderFileSystem fromStatvfs(const struct statvfs& sizes);
};
