#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "Unprivileged.h"

namespace {

std::mutex heldElsewhere;

std::string whoAndWhere() {
  struct stat runtime {};
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  const bool ownRuntime = folder != nullptr && stat(folder, &runtime) == 0 && runtime.st_uid == getuid();
  return std::to_string(getuid()) + " parent " + std::to_string(getppid()) + (ownRuntime ? " own runtime" : "");
}

std::string whetherTheLockIsFree() {
  if (!heldElsewhere.try_lock()) return "held";
  heldElsewhere.unlock();
  return "free";
}

}  // namespace

// The work runs as nobody in a child of this run, with a runtime folder of
// its own rather than this run's, which nobody could not enter.
TEST(UnprivilegedNewProcess, RunsTheWorkAsNobodyInAChildWithItsOwnRuntimeFolder) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to drop to nobody";
  EXPECT_EQ(runUnprivilegedInNewProcess(whoAndWhere), "65534 parent " + std::to_string(getpid()) + " own runtime");
}

// A lock another thread holds here is not held there: the child does not
// continue this program's memory, as a forked copy would.
TEST(UnprivilegedNewProcess, InheritsNoLockAnotherThreadHolds) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to drop to nobody";
  std::mutex handOver;
  std::condition_variable changed;
  bool locked = false;
  bool answered = false;
  std::thread holder([&] {
    heldElsewhere.lock();
    std::unique_lock<std::mutex> state(handOver);
    locked = true;
    changed.notify_all();
    changed.wait(state, [&] { return answered; });
    state.unlock();
    heldElsewhere.unlock();
  });
  std::string answer;
  {
    std::unique_lock<std::mutex> state(handOver);
    changed.wait(state, [&] { return locked; });
  }
  answer = runUnprivilegedInNewProcess(whetherTheLockIsFree);
  {
    std::lock_guard<std::mutex> state(handOver);
    answered = true;
  }
  changed.notify_all();
  holder.join();
  EXPECT_EQ(answer, "free");
}

// A failing run is told apart from an answer.
TEST(UnprivilegedNewProcess, AWorkThatEndsTheRunIsReportedAsFailed) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to drop to nobody";
  const std::string answer = runUnprivilegedInNewProcess([]() -> std::string { std::_Exit(5); });
  EXPECT_EQ(answer.rfind("child failed", 0), 0u) << answer;
}
