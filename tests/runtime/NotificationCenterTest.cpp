/*
 * Checks that a notification center delivers each post synchronously, on the posting thread, to
 * the observers whose name and optional object match, and that blocks dispatched to the main
 * thread run there in order. Each center test makes its own center, registers lambdas that write
 * to locals, posts, and reads the locals straight afterwards.
 */
#include "runtime/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <thread>

#include "EventLoop.h"
#include "runtime/MainThread.h"

namespace {

TEST(NotificationCenter, DeliversByNameAndObjectInRegistrationOrder) {
  NotificationCenter center;
  QStringList calls;
  int owner = 0;
  center.addObserver(&owner, "A", [&](const Notification&) { calls << "first"; });
  center.addObserver(&owner, "A", [&](const Notification& n) { calls << "second:" + n.object.toString(); });
  // The trailing QVariant is an object filter: posting "y" skips this observer, posting "x"
  // reaches it after the two unfiltered ones.
  center.addObserver(
      &owner, "A", [&](const Notification&) { calls << "only-x"; }, QVariant("x"));
  center.addObserver(&owner, "B", [&](const Notification&) { calls << "other name"; });

  center.post("A", QVariant("y"));
  EXPECT_EQ(calls, (QStringList{"first", "second:y"}));
  calls.clear();
  center.post("A", QVariant("x"), {{"key", 1}});
  EXPECT_EQ(calls, (QStringList{"first", "second:x", "only-x"}));
}

TEST(NotificationCenter, ObserverRemovedDuringDeliveryIsNotCalled) {
  NotificationCenter center;
  int owner1 = 0, owner2 = 0;
  int secondCalls = 0;
  // This runs while the post is still being delivered, so the removal has to count for the current
  // post and not just for the next one.
  center.addObserver(&owner1, "N", [&](const Notification&) { center.removeObserver(&owner2); });
  center.addObserver(&owner2, "N", [&](const Notification&) { ++secondCalls; });
  center.post("N");
  EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenter, ScopeRemovesItsObserversWhenDestroyed) {
  NotificationCenter center;
  int calls = 0;
  {
    NotificationObserverScope scope(center);
    scope.observe("N", [&](const Notification&) { ++calls; });
    center.post("N");
  }
  center.post("N");
  EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, DeliversOnThePostingThread) {
  NotificationCenter center;
  int owner = 0;
  std::thread::id deliveredOn;
  center.addObserver(&owner, "N", [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
  std::thread poster([&] { center.post("N"); });
  // Read before join(), after which the thread object no longer holds an id to compare.
  const auto posterId = poster.get_id();
  poster.join();
  EXPECT_EQ(deliveredOn, posterId);
}

TEST(MainThread, DispatchAsyncRunsOnTheMainThreadInOrder) {
  std::vector<int> order;
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      MainThread::dispatchAsync([&, i] {
        allOnMain = allOnMain && MainThread::isCurrent();
        order.push_back(i);
      });
  });
  // After the join all three blocks are queued, and they run once this thread turns its event
  // loop; running there one by one, they need no lock around order.
  worker.join();
  EXPECT_TRUE(processEventsUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(allOnMain);
}

TEST(MainThread, DispatchSyncOnMainRunsAtOnce) {
  bool ran = false;
  MainThread::dispatchSync([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
