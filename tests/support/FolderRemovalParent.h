#pragma once

#include <string>
#include <vector>

// Removes a test program's own temporary folders, and all else the run
// left (see TestRunLeftovers: its processes, accounts, groups, sudoers
// drop-in and folders), however the program ends: by returning, by _exit,
// on a sanitizer's halt, on a crash or when a signal kills the program's
// copy. The program forks; the copy runs on as the test program, and the
// original stays behind as its parent, waits for it, removes what it left
// and ends as the copy ended (the same exit status, or killed by the same
// signal). A copy that ended on its own with success but left a process
// running fails: the parent names the processes and exits with 1. A SIGINT,
// SIGTERM, SIGHUP or SIGQUIT sent to the parent alone is passed on to the
// copy. A parent killed outright takes the copy with it (and leaves the
// rest to the next test program's start, see
// TestRunLeftovers::removeGoneRuns).
class FolderRemovalParent {
 public:
  // Call while the program has one thread, once it is named as the run
  // (TestRunId::nameThisProcessTheRun: the parent is the run's process);
  // returns in the copy only. When the fork fails the program runs on
  // without the parent and the folders stay.
  static void removeAtTheEnd(std::vector<std::string> folders);
};
