#include <gtest/gtest.h>

#include <QThread>
#include <cmath>

#include "FakeOperationFileSystem.h"
#include "PerformerFixture.h"

namespace {

const PerformerKind kAllPerformers[] = {PerformerKind::remove, PerformerKind::copy, PerformerKind::move};

// Three files the fake holds under /src, and the destination /dest.
std::shared_ptr<FakeOperationFileSystem> fileSystemWithSources(int count) {
  auto fileSystem = std::make_shared<FakeOperationFileSystem>();
  for (int i = 0; i < count; ++i) fileSystem->add("/src/f" + QByteArray::number(i));
  return fileSystem;
}

std::vector<QByteArray> sourcePaths(int count) {
  std::vector<QByteArray> paths;
  for (int i = 0; i < count; ++i) paths.push_back("/src/f" + QByteArray::number(i));
  return paths;
}

// The values reported, with repeats of one value folded into one.
std::vector<double> distinctSteps(const std::vector<double>& values) {
  std::vector<double> steps;
  for (double value : values) {
    if (steps.empty() || std::abs(steps.back() - value) > 1e-9) steps.push_back(value);
  }
  return steps;
}

bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

}  // namespace

// Work done at once fills the count parts (0.6); the timer part adds 0.2
// per second of the injected clock; the completion waits its pause.
TEST(PerformerProgress, ClimbsThroughTheCountThenTheTimerAndCompletesAfterThePause) {
  for (const PerformerKind kind : kAllPerformers) {
    SCOPED_TRACE(performerName(kind));
    ManualSteadyClock clock;
    PerformerTimings timings;
    timings.tickInterval = std::chrono::milliseconds(2);
    timings.completionDelay = std::chrono::milliseconds(40);
    timings.clock = clock.clock();
    auto performer = makePerformer(kind, "/dest", timings, fileSystemWithSources(3));
    auto listener = std::make_shared<RecordingPerformerListener>();
    performer->perform(operationItems(sourcePaths(3)), listener);

    ASSERT_TRUE(processEventsUntil([&] { return near(listener->lastProgress(), 0.6); }));
    clock.advance(1.0);
    ASSERT_TRUE(processEventsUntil([&] { return near(listener->lastProgress(), 0.8); }));
    EXPECT_EQ(listener->completions(), 0);
    clock.advance(1.0);
    ASSERT_TRUE(processEventsUntil([&] { return listener->completions() > 0; }));

    std::vector<double> steps = distinctSteps(listener->progress());
    const auto firstFull = std::find_if(steps.begin(), steps.end(), [](double v) { return near(v, 0.6); });
    ASSERT_NE(firstFull, steps.end());
    steps.erase(steps.begin(), firstFull);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[1], 0.8, 1e-9);
    EXPECT_NEAR(steps[2], 1.0, 1e-9);
    EXPECT_GE(listener->pauseBeforeCompletionMs(), 40);
  }
}

// The listener holds up the first full report while the tick goes on, so
// several full evaluations are queued; only one completion follows.
TEST(PerformerProgress, CompletesOnceWhenSeveralTicksFindItFull) {
  for (const PerformerKind kind : kAllPerformers) {
    SCOPED_TRACE(performerName(kind));
    PerformerTimings timings = quickTimings();
    timings.tickInterval = std::chrono::milliseconds(1);
    auto performer = makePerformer(kind, "/dest", timings, fileSystemWithSources(2));
    auto listener = std::make_shared<RecordingPerformerListener>();
    bool heldUp = false;
    listener->onProgress = [&](double value) {
      if (value >= 1.0 - 1e-9 && !heldUp) {
        heldUp = true;
        QThread::msleep(40);
      }
    };
    ASSERT_TRUE(performUntilComplete(*performer, operationItems(sourcePaths(2)), listener));
    processEventsFor(60);
    const auto values = listener->progress();
    EXPECT_GE(std::count_if(values.begin(), values.end(), [](double v) { return v >= 1.0 - 1e-9; }), 2);
    EXPECT_EQ(listener->completions(), 1);
  }
}

// 108 items: 0.6 × 109 ÷ 109 + 0.4 falls just short of 1.0, so full
// progress must be judged on the parts. No items: the count parts are full.
TEST(PerformerProgress, RunsOfNoItemsAndOf108ItemsComplete) {
  for (const PerformerKind kind : kAllPerformers) {
    for (const int count : {0, 108}) {
      SCOPED_TRACE(performerName(kind) + " of " + std::to_string(count));
      auto performer = makePerformer(kind, "/dest", quickTimings(), fileSystemWithSources(count));
      auto listener = std::make_shared<RecordingPerformerListener>();
      ASSERT_TRUE(performUntilComplete(*performer, operationItems(sourcePaths(count)), listener));
      EXPECT_NEAR(listener->lastProgress(), 1.0, 1e-9);
      EXPECT_EQ(listener->completedItemCount(), static_cast<size_t>(count));
      EXPECT_EQ(listener->processedPaths().size(), count);
    }
  }
}
