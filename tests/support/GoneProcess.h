#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// A process that has started and ended: its pid and start tick, as a
// hidden copy it had made would carry them in its name.
struct GoneProcess {
  pid_t pid = 0;
  uint64_t ticks = 0;
  uint64_t pidNamespace = 0;  // the inode of its pid namespace

  // Forks a child, reads its start, lets it end and reaps it.
  static GoneProcess make();
  // The inode of this process's pid namespace.
  static uint64_t ownPidNamespace();
  // The "<pid namespace>-<pid>-<start tick>-<random>" its hidden entries
  // would carry.
  std::string mark(const std::string& random = "aB3dE9") const;
  // The name of a hidden copy this process would have made.
  std::string temporaryName(const std::string& random = "aB3dE9") const;
  // Leaves in `folder` what a copy of this process killed part-way leaves:
  // its hidden copy (a folder with a file inside) and the record that marks
  // it as ours. Answers the hidden copy's name.
  std::string leavePartialIn(const std::string& folder, const std::string& random = "aB3dE9") const;
};
