#pragma once

#include <string>
#include <vector>

// What a test run makes outside its private folders carries the run's id
// (see TestRunId) in its name, so that it is found and removed however the
// run ends: accounts and their own groups "trv<letter><id>" and
// "trv<letter><id>x<number>", the sudoers drop-in "trevant-test-<id>" (and
// its draft "trevant-test-<id>.draft"), and folders
// "trevant-<what>-<id>-XXXXXX" in the temporary folders (what is mounted in
// them, and the loop devices of images kept there, go with them). A name
// alone proves nothing: an account also carries the run's mark in its
// comment, and a drop-in in its first line, and only what is so marked is
// taken for the run's (an account with its own group and the groups named
// as a run's that it joined; an empty draft by its name); a folder named
// so anywhere but right in a temporary folder is someone else's. The run's
// processes are those that carry its id in their environment (every process
// it started, unless that process was given an environment of its own),
// those of its accounts and, for its parent, its descendants (the parent
// adopts the orphans). A folder, or a process that carries the id, is the
// run's only when it is the run's users' too: of the user that sweeps (a
// run's leftovers are swept by runs of the same user) or of the run's
// accounts; anyone may name a folder so or set a variable.
//
// The run's parent (see FolderRemovalParent) removes all of it once the run
// has ended; what a run killed outright (SIGKILL, as a CTest time-out
// sends) left, the next test program removes at its start.
class TestRunLeftovers {
 public:
  // "trv<kind><id>", or "trv<kind><id>x<number>" when number is not 0, of
  // the current run.
  static std::string accountName(char kind, int number = 0);
  // The comment every account of the current run is made with (useradd
  // --comment): the mark without which no sweep removes an account.
  static std::string accountComment();
  static std::string sudoersDropIn();
  // The first line of the current run's drop-in: the mark without which no
  // sweep removes a drop-in.
  static std::string dropInMark();
  // A mkdtemp pattern in `base` for a folder of the current run.
  static std::string temporaryFolderPattern(const std::string& base, const std::string& what);

  // In the run's parent, before the copy is made: the copy's orphans become
  // the parent's children.
  static void adoptOrphans();
  // In the run's parent, once the copy has ended and been reaped: lets the
  // run's processes end for a moment when `graceful`, then kills those
  // left, and removes the run's accounts, groups, drop-in, what it mounted
  // in its folders (and their images' loop devices) and its folders in
  // `temporaryBases`. Answers the processes that were left, one
  // "<pid> <command line>" each.
  static std::vector<std::string> removeAll(const std::string& run, const std::vector<std::string>& temporaryBases,
                                            bool graceful);
  // At a test program's start: removes all that runs whose process is gone
  // left (their processes too), and only theirs: a run still running keeps
  // everything, whoever started it. A guest run (see TestRunId::isGuest)
  // removes nothing of other runs: its user's look-alikes may be anyone's.
  static void removeGoneRuns(const std::vector<std::string>& temporaryBases);
  // The same for the folders of runs in `base` alone (a folder other than
  // the temporary ones, where a run makes folders too).
  static void removeGoneRunFolders(const std::string& base);
  // The folders a run's temporary folders are made in: $TMPDIR, /tmp and
  // /dev/shm.
  static std::vector<std::string> temporaryBases();
};
