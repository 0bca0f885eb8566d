#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

// Which file-system object an entry is: its device and inode, read without
// following a final symbolic link. Another object put at the same path has
// another identity, whatever its times say.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  // None when there is no entry at `path` or it cannot be examined.
  static std::optional<FileIdentity> of(const QByteArray& path);

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
