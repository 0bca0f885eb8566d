#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <cstdint>

// Which process holds a pid, as /proc/<pid>/stat tells it: the kernel's name
// of its program and the clock tick after boot at which it started. A pid
// is given again once its process is gone; with the start tick it names one
// process only.
struct ProcessStart {
  QByteArray command;  // at most 15 bytes
  uint64_t ticks = 0;

  // Reads the process `pid`: 0, ESRCH when there is no such process, or
  // another errno when it could not be read (as under /proc's hidepid).
  static int of(pid_t pid, ProcessStart& start);
  // This process; read each time, so that a forked child tells itself.
  static ProcessStart self();

  friend bool operator==(const ProcessStart&, const ProcessStart&) = default;
};
