#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <functional>

#include "EventLoop.h"
#include "shell/QuitAfterCurrentItem.h"

namespace {

// A run the test ends by hand (unless it settles as soon as it is asked),
// and a quit that only counts.
struct QuitBench {
  QWidget window;
  bool running = true;
  bool settlesAtOnce = false;
  int finishRequests = 0;
  std::function<void()> settled;
  int quits = 0;
  QuitAfterCurrentItem guard{window,
                             {[this] { return running; },
                              [this](std::function<void()> whenSettled) {
                                ++finishRequests;
                                settled = std::move(whenSettled);
                                if (settlesAtOnce) settled();
                              }},
                             [this] { ++quits; }};

  QuitBench() {
    window.resize(400, 300);
    window.show();
  }
  // The run ends its item and hands its results on.
  void settleRun() {
    running = false;
    settled();
    processEventsUntil([this] { return quits > 0; });
  }
};

}  // namespace

// Closing the window (where the Quit command and a termination signal
// end too) while a run goes on is held back: the run is asked once to end
// its item, the window says so over all it shows, and only once the run
// has settled does the application quit; the close then goes through.
TEST(QuitAfterCurrentItem, AQuitDuringARunWaitsForTheItemInProgress) {
  QuitBench bench;
  EXPECT_FALSE(bench.window.close());
  EXPECT_TRUE(bench.window.isVisible());
  EXPECT_EQ(bench.finishRequests, 1);
  ASSERT_NE(bench.guard.notice(), nullptr);
  EXPECT_TRUE(bench.guard.notice()->isVisible());
  EXPECT_EQ(bench.guard.notice()->text(), QString::fromUtf8("Finishing the current item\u2026"));
  EXPECT_EQ(bench.guard.notice()->geometry(), bench.window.rect());

  // Asked again meanwhile: still waiting, and the run is not asked twice.
  EXPECT_FALSE(bench.window.close());
  EXPECT_EQ(bench.finishRequests, 1);
  processEventsFor(20);
  EXPECT_EQ(bench.quits, 0);

  bench.settleRun();
  EXPECT_EQ(bench.quits, 1);
  EXPECT_FALSE(bench.guard.isFinishing());
  EXPECT_TRUE(bench.window.close());
}

// Without a run a close is not touched, and no notice is made.
TEST(QuitAfterCurrentItem, WithoutARunTheWindowClosesAtOnce) {
  QuitBench bench;
  bench.running = false;
  EXPECT_TRUE(bench.window.close());
  EXPECT_EQ(bench.finishRequests, 0);
  EXPECT_EQ(bench.guard.notice(), nullptr);
  EXPECT_EQ(bench.quits, 0);
}

// A run that settles at once (it was still asking for its destination) does
// not quit inside the close it held back, and its close then goes through
// even though the run still counts as busy.
TEST(QuitAfterCurrentItem, ARunThatSettlesAtOnceQuitsAfterTheClose) {
  QuitBench bench;
  bench.settlesAtOnce = true;
  EXPECT_FALSE(bench.window.close());
  EXPECT_EQ(bench.quits, 0);
  ASSERT_TRUE(processEventsUntil([&bench] { return bench.quits > 0; }));
  EXPECT_TRUE(bench.window.close());
  EXPECT_EQ(bench.finishRequests, 1);
}
