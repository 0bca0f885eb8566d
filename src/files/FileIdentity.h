#pragma once

#include <sys/stat.h>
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
  // The object `path` leads to, every link followed (the folder a path's
  // items are in, as the path reaches it now).
  static std::optional<FileIdentity> ofTarget(const QByteArray& path);
  // The identity stat or statx gave (the device as the dev_t number stat
  // gives, whatever statx splits it into).
  static FileIdentity of(const struct stat& status) { return {status.st_dev, status.st_ino}; }
  static FileIdentity of(const struct statx& status);

  // "<device>:<inode>", both in decimal: the form a script hands to the
  // stand-ins' --expect.
  QByteArray text() const;
  // The identity `text` writes, read back strictly: decimal digits, one
  // colon, neither part empty nor too large for its type. None otherwise.
  static std::optional<FileIdentity> parse(const QByteArray& text);

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
