/*
 * Checks the locking helpers: synchronized() with several mutex types, a lock based on a
 * semaphore, and a value wrapper that guards its content. The tests look for locks left held after
 * an exception, lost updates and partly written values. Checks that might block run on a second
 * thread with a time limit.
 */
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Atomic.h"
#include "foundation/LockBasedOnDispatchSemaphore.h"
#include "foundation/Synchronized.h"

namespace {

// Runs `lockAgain` on another thread and reports whether it finished; a lock
// left held would keep it waiting (the generous limit only stops a hang).
bool finishesOnAnotherThread(std::function<void()> lockAgain) {
  auto done = std::async(std::launch::async, std::move(lockAgain));
  const bool finished = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  // The future from std::async waits for its thread when destroyed, so returning false would hang
  // here. Ending the process with status 1 reports the failure instead.
  if (!finished) std::quick_exit(1);  // the lock is stuck; the thread cannot be joined
  return finished;
}

template <typename Mutex>
void expectReleasedAfterAThrow() {
  Mutex mutex;
  EXPECT_THROW(synchronized(mutex, []() -> int { throw std::runtime_error("calculation failed"); }),
               std::runtime_error);
  // The second lock has to come from another thread: a recursive_mutex would let its owner lock
  // again even if it had never been released, and for std::mutex that is undefined behavior.
  EXPECT_TRUE(finishesOnAnotherThread([&mutex] { EXPECT_EQ(synchronized(mutex, [] { return 7; }), 7); }));
}

TEST(Synchronized, ReleasesTheMutexWhenTheActionThrows) {
  expectReleasedAfterAThrow<std::mutex>();
  expectReleasedAfterAThrow<std::recursive_mutex>();
  expectReleasedAfterAThrow<LockBasedOnDispatchSemaphore>();
}

template <typename Mutex>
void expectMutualExclusion() {
  Mutex mutex;
  // Plain, not atomic, so the mutex alone protects it. Without exclusion, threads would overwrite
  // each other's increments and the sum would usually fall short of 160000.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) synchronized(mutex, [&] { ++counter; });
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, 8 * 20000);
}

TEST(Synchronized, KeepsConcurrentActionsApartAndReturnsTheirResult) {
  expectMutualExclusion<std::mutex>();
  expectMutualExclusion<LockBasedOnDispatchSemaphore>();
  std::mutex mutex;
  EXPECT_EQ(synchronized(mutex, [] { return std::string("result"); }), "result");
}

TEST(LockBasedOnDispatchSemaphore, MayBeUnlockedFromAnotherThread) {
  LockBasedOnDispatchSemaphore lock;
  lock.lock();
  // std::mutex must be unlocked by the thread that locked it; this lock has no such owner. The
  // join makes sure the unlock has happened before the next attempt.
  std::thread([&lock] { lock.unlock(); }).join();
  EXPECT_TRUE(finishesOnAnotherThread([&lock] {
    lock.lock();
    lock.unlock();
  }));
}

TEST(Atomic, CopiesAreIndependentAndModifyStoresTheChangedCopy) {
  Atomic<std::string> original(std::string("first"));
  Atomic<std::string> copy = original;
  copy.setValue("second");
  EXPECT_EQ(original.value(), "first");
  // The action changes a copy that is then stored, so the new text must show up in the original
  // but not in the separate copy made earlier.
  original.modify([](std::string& value) { value += "+"; });
  EXPECT_EQ(original.value(), "first+");
  EXPECT_EQ(copy.value(), "second");
}

TEST(Atomic, ReadsNeverSeeAHalfWrittenValue) {
  // The texts differ in both length and letters, so a read that mixed two writes would equal
  // neither of them.
  const std::string shortText(3, 'a');
  const std::string longText(4096, 'b');
  Atomic<std::string> shared(shortText);
  std::atomic<bool> stop = false;
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) shared.setValue(i % 2 ? longText : shortText);
    // Set after the last write, so the reading loop overlaps with the writer for as long as it
    // runs.
    stop = true;
  });
  bool allWhole = true;
  while (!stop) {
    const std::string seen = shared.value();
    allWhole = allWhole && (seen == shortText || seen == longText);
  }
  writer.join();
  EXPECT_TRUE(allWhole);
}

}  // namespace
