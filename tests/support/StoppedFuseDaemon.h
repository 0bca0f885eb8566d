#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

class ScratchMount;

// The FUSE daemon of a drive stopped (SIGSTOP), as a network share whose
// server is gone stands: every process that looks at the drive waits until
// the daemon is continued, which it is when the object goes at the latest.
// Only for a drive in a mount namespace of the run's own (see
// PrivateMountNamespace), which no other process meets.
class StoppedFuseDaemon {
 public:
  explicit StoppedFuseDaemon(const ScratchMount& drive);
  ~StoppedFuseDaemon() { resume(); }
  StoppedFuseDaemon(const StoppedFuseDaemon&) = delete;
  StoppedFuseDaemon& operator=(const StoppedFuseDaemon&) = delete;

  // Whether the daemon was found and is stopped now.
  bool isStopped() const { return stopped_; }
  void resume();
  // Runs `call`, which must not wait for the daemon. Should it wait all the
  // same, the daemon is continued once `limit` has passed (far beyond any
  // wait of the code under test), so that the call returns and the test
  // goes on rather than hang: whether `call` returned while the daemon was
  // still stopped.
  bool returnsWhileStopped(const std::function<void()>& call,
                           std::chrono::seconds limit = std::chrono::seconds(30));

 private:
  pid_t daemon_ = -1;
  bool stopped_ = false;
};
