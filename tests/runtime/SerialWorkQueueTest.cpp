#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

#include "runtime/SerialWorkQueue.h"

namespace {

// What owns a queue as a member, as the performers and the purgeable-space
// measurement do.
struct QueueOwner {
  SerialWorkQueue queue{"com.zelvane.test.owner"};
};

// A block may hold the last reference to the queue's owner: the queue is
// then destroyed on its own thread, which must not wait for itself, and the
// blocks queued behind still run, in order.
TEST(SerialWorkQueue, ABlockHoldingItsOwnersLastReferenceEndsTheQueueAndWhatFollowsStillRuns) {
  struct Case {
    const char* name;
    bool letGoInsideTheBlock;  // else when the finished block is destroyed
  };
  const Case cases[] = {{"inside the block", true}, {"after the block", false}};
  for (const Case& c : cases) {
    for (int round = 0; round < 20; ++round) {
      auto owner = std::make_shared<QueueOwner>();
      std::promise<void> ownerLetGo;
      std::shared_future<void> testLetGo = ownerLetGo.get_future().share();
      std::vector<int> ran;
      // Held by the block that sets it, so it outlives that block's set_value.
      auto lastRan = std::make_shared<std::promise<void>>();
      std::future<void> lastRanSeen = lastRan->get_future();
      owner->queue.async([keep = owner, testLetGo, inside = c.letGoInsideTheBlock]() mutable {
        testLetGo.wait();
        if (inside) keep.reset();
      });
      owner->queue.async([&ran] { ran.push_back(1); });
      owner->queue.async([&ran, lastRan] {
        ran.push_back(2);
        lastRan->set_value();
      });
      owner.reset();
      ownerLetGo.set_value();
      lastRanSeen.wait();
      EXPECT_EQ(ran, (std::vector<int>{1, 2})) << c.name;
    }
  }
}

}  // namespace
