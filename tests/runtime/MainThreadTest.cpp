#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "runtime/MainThread.h"

namespace {

// Counts where it is destroyed: on the main thread or elsewhere.
class ReleaseProbe {
 public:
  ReleaseProbe(std::atomic<int>& released, std::atomic<int>& releasedElsewhere)
      : released_(released), releasedElsewhere_(releasedElsewhere) {}
  ~ReleaseProbe() {
    if (!MainThread::isCurrent()) ++releasedElsewhere_;
    ++released_;
  }
  ReleaseProbe(const ReleaseProbe&) = delete;
  ReleaseProbe& operator=(const ReleaseProbe&) = delete;

 private:
  std::atomic<int>& released_;
  std::atomic<int>& releasedElsewhere_;
};

// Work often holds the last reference to an object that owns the posting
// thread; letting it go there would make that thread join itself. The posts
// start once the main thread is handling events, so that it runs many of
// them while the poster is still handing them over.
TEST(MainThread, WorkHandedOverFromAnotherThreadIsLetGoOnTheMainThread) {
  constexpr int kPosts = 50000;
  std::atomic<bool> mainLoopRuns{false};
  std::atomic<int> ran{0};
  std::atomic<int> released{0};
  std::atomic<int> releasedElsewhere{0};
  std::thread poster([&] {
    MainThread::dispatchAsync([&] { mainLoopRuns = true; });
    while (!mainLoopRuns) std::this_thread::yield();
    for (int i = 0; i < kPosts; ++i) {
      auto probe = std::make_shared<ReleaseProbe>(released, releasedElsewhere);
      MainThread::dispatchAsync([probe = std::move(probe), &ran] { ++ran; });
    }
  });
  // Handled without pause, so that the main thread keeps pace with the poster.
  QElapsedTimer waited;
  waited.start();
  while (released < kPosts && waited.elapsed() < 60000) QCoreApplication::processEvents();
  poster.join();
  ASSERT_EQ(released, kPosts);
  EXPECT_EQ(ran, kPosts);
  EXPECT_EQ(releasedElsewhere, 0);
}

}  // namespace
