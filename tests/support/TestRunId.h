#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// The id of a test run, "<pid>s<start tick>": the pid of the run's first
// process (the parent that outlives everything else of the run, see
// FolderRemovalParent) and the clock tick after boot at which it started.
// A pid is handed out again once its process is gone; with the start tick
// the id names that one process, so a run counts as gone only when its own
// process is, never because another process took its pid.
class TestRunId {
 public:
  // The environment variable that names the run to every process it starts.
  static constexpr char kVariable[] = "TREVANT_TEST_RUN_ID";

  // The run this process belongs to, as the environment names it; this
  // process's own id outside a run.
  static std::string current();
  // Names this process as a new run, for itself and every process it starts
  // from now on.
  static void nameThisProcessTheRun();
  // The id `pid` has while its process runs; empty when there is none.
  static std::string ofProcess(pid_t pid);
  // Whether `text` has the form of an id.
  static bool isId(std::string_view text);
  // Whether the run `id` is over: no process has its pid, the one that has
  // it started at another tick, or it has ended and waits to be reaped. A
  // process that cannot be read counts as running.
  static bool isGone(const std::string& id);
};
