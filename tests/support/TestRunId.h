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
  // The environment variable that marks a guest run (see isGuest()) to every
  // process it starts.
  static constexpr char kGuestVariable[] = "TREVANT_TEST_RUN_GUEST";

  // Names this process as a new run, for itself and every process it starts
  // from now on, and notes whether the run is a guest.
  static void nameThisProcessTheRun();
  // Whether this process belongs to a guest run: one that a run of another
  // user started (a test that starts this program again as another user),
  // one started inside a run that was no longer there to say whose it was,
  // or one inside a guest. Its user's look-alikes of a run's folders and
  // processes may be anyone's: a guest sweeps only what carries its own id.
  static bool isGuest();
  // The id `pid` has while its process runs; empty when there is none.
  static std::string ofProcess(pid_t pid);
  // Whether `text` has the form of an id.
  static bool isId(std::string_view text);
  // Whether the run `id` is over: no process has its pid, the one that has
  // it started at another tick, or it has ended and waits to be reaped. A
  // process that cannot be read counts as running.
  static bool isGone(const std::string& id);
};
