#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A process as /proc shows it now, with what a test run's cleanup asks of
// it: its parent, its state, its users and the test run its environment
// names (see TestRunId).
struct RunningProcess {
  pid_t pid = 0;
  pid_t parent = 0;
  char state = '?';
  uint64_t startTicks = 0;
  std::set<unsigned> uids;  // real, effective, saved and file system
  // The value of the run variable in the environment the process was
  // started with; empty when it has none or it cannot be read.
  std::string run;

  // Whether it has ended and only waits to be reaped.
  bool ended() const { return state == 'Z' || state == 'X'; }

  // Every process there is now.
  static std::vector<RunningProcess> all();
  // The process `pid`: none when there is no such process; `unreadable`
  // (when given) tells a process that is there but cannot be read.
  static std::optional<RunningProcess> of(pid_t pid, bool* unreadable = nullptr);
};
