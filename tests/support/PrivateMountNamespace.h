#pragma once

#include <QString>

// Tests that make mounts no other process on the machine may meet (a FUSE
// drive whose daemon is stopped holds up every process that looks at it,
// other developers' test runs included) run in a new run of this test
// program in a mount namespace of its own: nothing it mounts is seen
// outside it, and its mounts go with its last process, however it ends.
// The run starts without the copies of the FUSE drives and of the mounts in
// temporary folders that other runs had made, so that it never holds one of
// theirs in use once they unmount it.
class PrivateMountNamespace {
 public:
  enum class Outcome {
    passed,
    skipped,
    failed
  };

  // Whether this process is such a run.
  static bool isThisProcessIn();
  // Runs the tests `filter` selects in such a run, its output after this
  // program's, and waits for its end. Root only.
  static Outcome run(const QString& filter);
  // In a test outside such a run: runs the test in one and takes its
  // outcome as the test's own (skipped where no such run can be made). A
  // test begins with
  //   if (!PrivateMountNamespace::isThisProcessIn()) return PrivateMountNamespace::runCurrentTest();
  static void runCurrentTest();
  // In such a run, before anything else: lets go of the mounts other runs
  // made (see above).
  static void leaveOtherRunsMounts();
};
