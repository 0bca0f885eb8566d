#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The times the file system keeps for an item, read with statx without
// following a final symbolic link. The times are in UTC.
struct FileTimestamps {
  // When the item's attributes (or contents) last changed: the change time.
  QDateTime statusChange;
  // When the item was created; none when the file system does not record it.
  std::optional<QDateTime> birth;
  // When the contents last changed, and when they were last read; none when
  // the file system does not tell.
  std::optional<QDateTime> modification;
  std::optional<QDateTime> lastAccess;

  // None when the item cannot be examined (missing, unreadable folder).
  static std::optional<FileTimestamps> read(const QString& path);
  // The same for a path in the file system's own bytes.
  static std::optional<FileTimestamps> read(const QByteArray& path);
};
