#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// What a test run makes outside its private folders carries the run's id in
// its name, so that the run's parent (see FolderRemovalParent) finds and
// removes it however the run ends, even when it was killed before any
// destructor ran: accounts and their groups "trv<letter><id>" and
// "trv<letter><id>x<number>", the sudoers drop-in "trevant-test-<id>" (and
// its draft), and temporary folders "trevant-<what>-<id>-XXXXXX". The run's
// processes are its parent's descendants (the parent adopts the orphans)
// and those of its accounts.
class TestRunLeftovers {
 public:
  // The run's id: the pid of the test program's copy, which its parent
  // names in the environment for the copy and the runs it starts; this
  // process's pid outside such a run.
  static pid_t id();
  // Names this process as the run (in the copy, before anything is made).
  static void nameThisProcessTheRun();

  // "trv<kind><id>", or "trv<kind><id>x<number>" when number is not 0.
  static std::string accountName(char kind, int number = 0);
  static std::string sudoersDropIn();
  // A mkdtemp pattern in `base` for a folder of the run.
  static std::string temporaryFolderPattern(const std::string& base, const std::string& what);

  // In the parent, before the copy is made: the copy's orphans become the
  // parent's children.
  static void adoptOrphans();
  // In the parent, once the copy `run` has ended and been reaped: lets the
  // run's processes end for a moment when `graceful`, then kills those
  // left, and removes the run's accounts, groups, drop-in, what it mounted
  // in its folders (and their images' loop devices) and the folders named
  // with its id in `temporaryBases`. Answers the processes that were
  // left, one "<pid> <command line>" each.
  static std::vector<std::string> removeAll(pid_t run, const std::vector<std::string>& temporaryBases, bool graceful);
  // The folders a run's temporary folders are made in: $TMPDIR, /tmp and
  // /dev/shm.
  static std::vector<std::string> temporaryBases();
};
