/*
 * Checks a keyed cache that calculates missing values through a function given at construction.
 * Two read paths share one store: value() lets concurrent callers wait for a single calculation,
 * while valueCalculatingOutsideLock() lets them calculate side by side and keeps the first stored
 * result. The calculation functions count or number their runs, so the tests can tell a stored
 * answer from a new one.
 */
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/ZVCalculationCacher.h"

namespace {

TEST(ZVCalculationCacher, ComputesEachKeyOnce) {
  std::vector<int> computed;
  ZVCalculationCacher<int, QString> cacher([&computed](const int& key) {
    computed.push_back(key);
    return QString::number(key * 10);
  });
  EXPECT_EQ(cacher.value(1), "10");
  EXPECT_EQ(cacher.value(1), "10");
  EXPECT_EQ(cacher.value(2), "20");
  EXPECT_EQ(cacher.valueCalculatingOutsideLock(2), "20");
  EXPECT_EQ(cacher.valueCalculatingOutsideLock(3), "30");
  EXPECT_EQ(cacher.value(3), "30");
  // Keys 2 and 3 are each read through both methods, in opposite orders, yet appear once here.
  // Either method therefore finds what the other one stored.
  EXPECT_EQ(computed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cacher.cache().size(), 3);
}

TEST(ZVCalculationCacher, ConcurrentCallersShareOneComputation) {
  std::atomic<int> runs = 0;
  // Returning the run number makes a second calculation visible twice: runs would be 2, and some
  // caller could receive 2 instead of 1.
  ZVCalculationCacher<QString, int> cacher([&runs](const QString&) { return ++runs; });
  std::vector<std::thread> threads;
  std::vector<int> results(8);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] { results[t] = cacher.value("key"); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(std::set<int>(results.begin(), results.end()), std::set<int>{1});
}

TEST(ZVCalculationCacher, OutsideLockTheFirstStoredValueWinsForEveryCaller) {
  constexpr int kCallers = 6;
  std::mutex mutex;
  std::condition_variable allInside;
  int inside = 0;
  bool rendezvousMissed = false;
  std::atomic<int> runs = 0;
  // Every computation waits until all callers compute at once, which can only
  // happen when no lock is held while computing. Each returns its own value.
  ZVCalculationCacher<QString, int> cacher([&](const QString&) {
    const int mine = ++runs;
    // The counter above is atomic because it is raised before this lock is taken. wait_for
    // releases the mutex while waiting, which lets the remaining callers enter and raise inside to
    // 6.
    std::unique_lock lock(mutex);
    ++inside;
    allInside.notify_all();
    if (!allInside.wait_for(lock, std::chrono::seconds(30), [&] { return inside == kCallers; })) {
      // A gtest ASSERT cannot be used in a function that returns a value, so the timeout is noted
      // here and checked after the threads are joined.
      rendezvousMissed = true;
    }
    return mine;
  });

  std::vector<int> results(kCallers);
  std::vector<std::thread> threads;
  for (int t = 0; t < kCallers; ++t) {
    threads.emplace_back([&, t] { results[t] = cacher.valueCalculatingOutsideLock("key"); });
  }
  for (std::thread& thread : threads) thread.join();

  ASSERT_FALSE(rendezvousMissed);
  EXPECT_EQ(runs, kCallers);
  // The six calculations returned six different numbers, 1 to 6. A set of size one therefore means
  // that five callers dropped their own result for the stored one.
  EXPECT_EQ(std::set<int>(results.begin(), results.end()).size(), 1u) << "all callers get the stored value";
  EXPECT_EQ(cacher.cache().value("key"), results.front());
  EXPECT_EQ(cacher.value("key"), results.front());
}

TEST(ZVCalculationCacher, AFailedComputationStoresNothingAndReleasesTheLock) {
  bool fail = true;
  ZVCalculationCacher<int, int> cacher([&fail](const int& key) {
    if (fail) throw std::runtime_error("lookup failed");
    return key + 1;
  });
  EXPECT_THROW(cacher.value(1), std::runtime_error);
  // This call also shows that the throw before it left no lock held, since otherwise it would wait
  // forever.
  EXPECT_THROW(cacher.valueCalculatingOutsideLock(1), std::runtime_error);
  EXPECT_TRUE(cacher.cache().isEmpty());
  fail = false;
  EXPECT_EQ(cacher.value(1), 2);
}

}  // namespace
