#include "runtime/WorkerPool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

// Every piece of work handed from several threads runs once, never more
// than the pool's threads at a time, and what it wrote is seen after
// waitForDone without any lock of the test's own.
TEST(WorkerPool, RunsAllWorkWithinItsThreadsAndOrdersItBeforeTheWait) {
  for (const int maxThreads : {1, 4}) {
    SCOPED_TRACE(maxThreads);
    WorkerPool pool(maxThreads);
    std::vector<int> written(400, 0);
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::vector<std::thread> starters;
    for (int starter = 0; starter < 4; ++starter) {
      starters.emplace_back([&, starter] {
        for (int index = starter; index < 400; index += 4) {
          pool.start([&, index] {
            const int now = ++running;
            int seen = mostAtOnce.load();
            while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            written[index] += index + 1;  // plain writes: the wait must order them
            --running;
          });
        }
      });
    }
    for (std::thread& starter : starters) starter.join();
    pool.waitForDone();
    for (int index = 0; index < 400; ++index) ASSERT_EQ(written[index], index + 1) << index;
    EXPECT_LE(mostAtOnce.load(), maxThreads);
    if (maxThreads > 1) {
      EXPECT_GT(mostAtOnce.load(), 1) << "the work never ran side by side";
    }
  }
}

// A pool that goes waits for the work handed to it, work that hands more
// work included.
TEST(WorkerPool, GoingWaitsForTheWorkHandedToIt) {
  std::atomic<int> done{0};
  {
    WorkerPool pool(2);
    for (int index = 0; index < 10; ++index) {
      pool.start([&pool, &done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pool.start([&done] { ++done; });
        ++done;
      });
    }
  }
  EXPECT_EQ(done.load(), 20);
}

// A child forked while the pool has threads gets none of them; work it
// hands the pool still runs there, on threads of its own.
TEST(WorkerPool, AForkedChildRunsWorkOnThreadsOfItsOwn) {
  WorkerPool pool(2);
  pool.start([] {});
  pool.waitForDone();
  const pid_t child = fork();
  if (child == 0) {
    std::atomic<bool> ran{false};
    pool.start([&ran] { ran = true; });
    pool.waitForDone();
    _exit(ran ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

namespace {

// Whether `child` exits with 0; a child still there after a generous while
// is taken to be stuck, killed, and counts as failed.
bool childSucceeds(pid_t child) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Another thread of the parent takes and leaves the pool's lock over and
// over (waiting for no work allocates nothing, so the allocator's locks stay
// free), and the forks come at any moment of it: often while that thread,
// which the child does not have, holds the lock. The child's pool must not
// wait for it.
TEST(WorkerPool, AChildForkedWhileAnotherThreadHoldsThePoolsLockStillRunsWork) {
  WorkerPool pool(2);
  pool.start([] {});
  std::atomic<bool> stop{false};
  std::thread locking([&pool, &stop] {
    while (!stop) pool.waitForDone();
  });
  for (int fork = 0; fork < 40; ++fork) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::atomic<bool> ran{false};
      pool.start([&ran] { ran = true; });
      pool.waitForDone();
      _exit(ran ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    if (!childSucceeds(child)) {
      ADD_FAILURE() << "child " << fork << " did not run its work";
      break;
    }
  }
  stop = true;
  locking.join();
}
