/*
 * Checks how two kinds of progress part turn work into a share of a larger total. One part scales
 * its weight by completed over total count, the other by elapsed time over a duration. The timer
 * tests read time through a clock function supplied by the fixture, so they advance it by hand and
 * never sleep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "operations/OperationCountProgressTask.h"
#include "operations/OperationTimerProgressTask.h"

namespace {

using namespace std::chrono_literals;

TEST(OperationCountProgressTaskTest, GivesItsShareOfTheWorkDone) {
  struct Case {
    double weight;
    int64_t total;
    int64_t completed;
    double expected;
  };
  // A total of 0 or -1 must give 0.0 even with work completed, not a division by zero or a
  // negative share.
  const Case cases[] = {
      {0.6, 4, 2, 0.3},
      {0.6, 4, 4, 0.6},
      {0.6, 0, 3, 0.0},
      {0.4, 0, 0, 0.0},
      {0.6, -1, 1, 0.0},
      {0.2, 3, 1, 0.2 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight << " × " << c.completed << " ÷ " << c.total);
    OperationCountProgressTask part(c.weight);
    part.setTotalCount(c.total);
    part.increment(c.completed);
    EXPECT_DOUBLE_EQ(part.progress(), c.expected);
  }
}

// A clock the test moves by hand.
class OperationTimerProgressTaskTest : public ::testing::Test {
 protected:
  // The lambda captures the fixture and reads now_ at each call, so a part sees later changes but
  // must not outlive the test.
  std::unique_ptr<OperationTimerProgressTask> makePart(std::optional<double> weight, double duration = 2.0) {
    return std::make_unique<OperationTimerProgressTask>(weight, duration, [this] { return now_; });
  }
  std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::time_point(100s);
};

TEST_F(OperationTimerProgressTaskTest, FillsOverItsDurationAndStaysFull) {
  const auto part = makePart(0.4);
  EXPECT_EQ(part->progress(), 0.0);
  part->start();
  EXPECT_EQ(part->progress(), 0.0);
  now_ += 1s;
  // One second of the two-second duration: 0.4 × 1 / 2 = 0.2.
  EXPECT_DOUBLE_EQ(part->progress(), 0.2);
  now_ += 1s;
  EXPECT_EQ(part->progress(), 0.4);  // exactly the weight
  now_ += 10s;
  EXPECT_EQ(part->progress(), 0.4);
  EXPECT_EQ(part->state(), OperationTimerProgressTask::State::inProgress);  // never finishes by itself
}

TEST_F(OperationTimerProgressTaskTest, ASecondStartKeepsTheFirstStartTime) {
  const auto part = makePart(0.4);
  part->start();
  const auto first = part->startTime();
  now_ += 1s;
  part->start();
  // Had the second start reset the time, progress below would be 0.0.
  EXPECT_EQ(part->startTime(), first);
  EXPECT_DOUBLE_EQ(part->progress(), 0.2);
}

TEST_F(OperationTimerProgressTaskTest, FinishGivesTheWholeWeightAtOnce) {
  const auto part = makePart(0.4);
  part->start();
  now_ += 500ms;
  part->finish();
  // By time alone, 500 ms of 2 s would give only 0.1.
  EXPECT_EQ(part->progress(), 0.4);
  EXPECT_EQ(part->state(), OperationTimerProgressTask::State::finished);
}

TEST_F(OperationTimerProgressTaskTest, APartWithoutWeightGivesNothingInAnyState) {
  const auto part = makePart(std::nullopt);
  // The missing weight reads as -1.0, which must not leak into progress as a negative share.
  EXPECT_EQ(part->partOfTotalProgress(), -1.0);
  EXPECT_EQ(part->progress(), 0.0);
  part->start();
  now_ += 5s;
  EXPECT_EQ(part->progress(), 0.0);
  part->finish();
  EXPECT_EQ(part->progress(), 0.0);
}

}  // namespace
