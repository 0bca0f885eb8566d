/*
 * Freezes a mounted drive's daemon with SIGSTOP and shows whether a call returns without it. The
 * constructor waits until /proc reports the stop; returnsWhileStopped then runs the call on the
 * caller's thread while a second thread keeps the time limit. stopped_ records whether a SIGCONT
 * is still owed, so calling resume again does nothing.
 */
#include "StoppedFuseDaemon.h"

#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "ScratchMount.h"

namespace {

// The state letter /proc gives the process ('T' once it has stopped).
char stateOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(status, line);
  // The name in parentheses may itself hold ')', so the last one counts: "7 (a) b) T 1" gives 'T'.
  const size_t after = line.rfind(')');
  return after != std::string::npos && after + 2 < line.size() ? line[after + 2] : '?';
}

}  // namespace

StoppedFuseDaemon::StoppedFuseDaemon(const ScratchMount& drive) : daemon_(drive.daemon()) {
  if (daemon_ <= 0 || ::kill(daemon_, SIGSTOP) != 0) return;
  // Every thread of the daemon has stopped before the test asks anything.
  for (char state; (state = stateOf(daemon_)) != 'T';) {
    if (state == '?' || state == 'Z' || state == 'X') return;
    std::this_thread::yield();
  }
  stopped_ = true;
}

void StoppedFuseDaemon::resume() {
  if (!stopped_) return;
  ::kill(daemon_, SIGCONT);
  stopped_ = false;
}

bool StoppedFuseDaemon::returnsWhileStopped(const std::function<void()>& call, std::chrono::seconds limit) {
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;
  std::atomic<bool> woken{false};
  std::thread watch([&] {
    std::unique_lock lock(mutex);
    // done is checked under the mutex, so a call that returns before this wait begins is still
    // noticed.
    if (returned.wait_for(lock, limit, [&] { return done; })) return;
    std::fprintf(stderr, "Still waiting for the stopped FUSE daemon after %llds: continued.\n",
                 static_cast<long long>(limit.count()));
    woken = true;
    ::kill(daemon_, SIGCONT);
  });
  call();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  returned.notify_all();
  watch.join();
  if (woken) stopped_ = false;
  return !woken;
}
