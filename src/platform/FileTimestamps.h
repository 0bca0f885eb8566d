#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The times the file system keeps for an item, read with statx without
// following a final symbolic link.
struct FileTimestamps {
  // When the item's attributes (or contents) last changed: the change time.
  QDateTime statusChange;
  // When the item was created; none when the file system does not record it.
  std::optional<QDateTime> birth;

  // None when the item cannot be examined (missing, unreadable folder).
  static std::optional<FileTimestamps> read(const QString& path);
};
