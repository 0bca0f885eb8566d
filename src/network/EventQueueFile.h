#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The events an event-service client has logged but not yet delivered: one
// JSON text per line in a file only the user may read (0600), in a folder
// only the user may enter (0700, made when missing). At most kMaxEvents are
// kept; the oldest go first. Every change replaces the file atomically, so a
// crash leaves the old or the new list, never half of one.
class EventQueueFile {
 public:
  static constexpr int kMaxEvents = 1000;

  EventQueueFile(QString folderPath, QString fileName);

  const QString& filePath() const { return filePath_; }
  // The queued lines, oldest first; none when the file is missing.
  QList<QByteArray> lines() const;
  // Adds one event (a line without line breaks); false when it could not be
  // stored.
  bool append(const QByteArray& line);
  // Removes the `count` oldest lines, as after they were delivered.
  bool dropOldest(int count);

 private:
  bool write(QList<QByteArray> lines) const;

  QString folderPath_;
  QString filePath_;
};
