#pragma once

#include <sys/types.h>

#include <QList>
#include <QString>
#include <optional>

// A snapshot of the kernel's process table, read from /proc.
class BSDProcess {
 public:
  // One live process.
  struct Record {
    pid_t pid = 0;
    // The state letter of /proc/<pid>/stat ('R', 'S', 'D', ...).
    char state = 0;
    // When it started, in clock ticks after boot; with the pid it tells a
    // process from a later one that got the same number.
    quint64 startTime = 0;
  };

  // The processes running now; none when the table cannot be read. A zombie
  // has ended even while nobody reaps it (in a container nobody may), so it
  // is not listed.
  static std::optional<QList<Record>> allProcesses();
  // The same from another proc folder.
  static std::optional<QList<Record>> allProcesses(const QString& procRoot);
};
