#pragma once

#include <sys/types.h>

#include <string>

// Work run as another user in a new run of this test program rather than in
// a forked copy of it. A copy forked from a program with threads inherits
// every lock another thread held at that moment, with no thread left to
// release it (glibc resets its own allocator's, AddressSanitizer's allocator
// does not), so work that starts threads, paints or talks to the bus can
// wait in the copy for ever. A new run starts with one thread.
//
// The test program's side of the new run reads its request from the
// environment: TestEnvironment makes one of these before anything else and
// serves the request instead of running the tests.
class UnprivilegedProcess {
 public:
  using Work = std::string (*)();

  // Runs `work` as uid:gid (no supplementary groups) in a new run of this
  // program, which must be root. `work` captures nothing (the new run shares
  // no memory with this one) and lives in the test program itself, not in a
  // shared library. Answers what `work` answered, or why the run failed.
  static std::string run(uid_t uid, gid_t gid, Work work);

  // Reads a child's answer from `readEnd` to its end and waits for the
  // child: what it wrote, or why it failed when it did not exit with 0.
  static std::string answerOf(pid_t child, int readEnd);

  // In a new run: takes the request out of the environment and drops to its
  // user, while the program still has one thread and has made nothing.
  UnprivilegedProcess();
  UnprivilegedProcess(const UnprivilegedProcess&) = delete;
  UnprivilegedProcess& operator=(const UnprivilegedProcess&) = delete;

  // Whether this run is one that run() started.
  bool requested() const { return work_ != nullptr; }

  // Runs the requested work, hands its answer to the run that asked for it
  // and answers this program's exit status.
  int serve() const;

 private:
  Work work_ = nullptr;
  int answerFd_ = -1;
  bool dropped_ = false;
};
