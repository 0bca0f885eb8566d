#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "EventLoop.h"
#include "appstyle/CustomProgressBar.h"
#include "appstyle/QMProgressIndicator.h"
#include "appstyle/VSLProgressIndicator.h"

namespace {

// Ticks the bar by hand until its glide stops; returns the number of ticks.
int glideToEnd(CustomProgressBar& bar) {
  int ticks = 0;
  while (bar.isGliding() && ticks < 1000) {
    bar.tick();
    ++ticks;
  }
  return ticks;
}

TEST(CustomProgressBar, GlidesForwardInThirtyStepsAndNeverBackwards) {
  CustomProgressBar bar;
  bar.resize(200, 10);
  bar.awakeFromNib();
  glideToEnd(bar);
  bar.setProgress(0.5f, false);
  // Thirty ticks a fifth of a second long in all: the bar keeps up with a
  // run whose items end quicker than a second apart.
  EXPECT_LE(bar.tickIntervalMs() * CustomProgressBar::kGlideSteps, 200);
  EXPECT_FLOAT_EQ(bar.stepValue(), 0.5f / 30);
  const int ticks = glideToEnd(bar);
  EXPECT_GE(ticks, 30);
  EXPECT_LE(ticks, 31);
  EXPECT_FLOAT_EQ(bar.currentValue(), 0.5f);
  EXPECT_EQ(bar.fillWidth(), 100);

  // Smaller values and forced calls change nothing.
  bar.setProgress(0.3f, false);
  bar.setProgress(0.9f, true);
  EXPECT_FALSE(bar.isGliding());
  EXPECT_FLOAT_EQ(bar.finalValue(), 0.5f);

  // The value already shown: step 0, the glide stops at its first tick.
  bar.setProgress(0.5f, false);
  EXPECT_EQ(glideToEnd(bar), 1);
  EXPECT_FLOAT_EQ(bar.currentValue(), 0.5f);
}

TEST(CustomProgressBar, TheSameTargetMidGlideRestartsFromWhereTheBarIs) {
  CustomProgressBar bar;
  bar.awakeFromNib();
  glideToEnd(bar);
  bar.setProgress(0.6f, false);
  for (int i = 0; i < 15; ++i) bar.tick();
  const float halfway = bar.currentValue();
  bar.setProgress(0.6f, false);
  EXPECT_FLOAT_EQ(bar.currentValue(), halfway);
  EXPECT_NEAR(bar.stepValue(), (0.6f - halfway) / 30, 1e-6);
  EXPECT_LT(bar.stepValue(), 0.6f / 30);
}

// Values that come quicker than the glide's ticks (a run of many small
// items) move the bar while they keep coming.
TEST(CustomProgressBar, ValuesComingFasterThanItsTicksStillMoveTheBar) {
  CustomProgressBar bar;
  bar.resize(100, 10);
  bar.awakeFromNib();
  glideToEnd(bar);
  float value = 0.1f;
  QTimer feeder;
  QObject::connect(&feeder, &QTimer::timeout, [&] {
    value = std::min(value + 0.0001f, 0.9f);
    bar.setProgress(value, false);
  });
  feeder.start(0);
  EXPECT_TRUE(processEventsUntil([&] { return bar.currentValue() > 0.05f; }))
      << "the bar stood still at " << bar.currentValue() << " while the run reached " << value;
}

TEST(CustomProgressBar, AFullBarGlidesQuicklyAndRunsItsCompletionOnceAfterThePause) {
  CustomProgressBar bar;
  bar.resize(100, 10);
  bar.awakeFromNib();
  glideToEnd(bar);
  bar.setCompletionDelayMs(0);
  int runs = 0;
  bar.setCompletionOnFinish([&] { ++runs; });
  bar.setProgress(1.0f, false);
  EXPECT_EQ(bar.tickIntervalMs(), 1000 / 150);
  const int ticks = glideToEnd(bar);
  EXPECT_GE(ticks, 30);
  EXPECT_LE(ticks, 31);
  EXPECT_EQ(runs, 0) << "the completion waits for its pause";
  ASSERT_TRUE(processEventsUntil([&] { return runs == 1; }));
  EXPECT_FALSE(bar.completionOnFinish());
  bar.setProgress(1.0f, false);
  glideToEnd(bar);
  processEventsUntil([] { return false; }, 20);
  EXPECT_EQ(runs, 1);
}

TEST(CustomProgressBar, WithoutTheCandyLookLaterFractionsDoNotShow) {
  CustomProgressBar bar;
  bar.resize(100, 10);
  bar.awakeFromNib();
  bar.turnOnCandyAnimation(false);
  EXPECT_FLOAT_EQ(bar.currentValue(), 0);
  bar.setProgress(0.8f, false);
  glideToEnd(bar);
  EXPECT_EQ(bar.fillWidth(), 0);
  bar.turnOnCandyAnimation(true);
  bar.setProgress(0.9f, false);
  glideToEnd(bar);
  EXPECT_EQ(bar.fillWidth(), 90);
}

TEST(Spinners, TurnOnlyWhileAnimatedAndKeepTurningInAnotherWindow) {
  QWidget first, second;
  auto* spinner = new QMProgressIndicator(&first);
  spinner->setAnimate(false);
  EXPECT_TRUE(spinner->isHidden());
  spinner->setAnimate(true);
  spinner->setAnimate(true);
  EXPECT_TRUE(spinner->isTurning());
  EXPECT_FALSE(spinner->isHidden());
  spinner->setParent(&second);
  EXPECT_TRUE(spinner->isTurning());
  spinner->setAnimate(false);
  EXPECT_FALSE(spinner->isTurning());
  EXPECT_TRUE(spinner->isHidden());

  VSLProgressIndicator other;
  other.startAnimation();
  EXPECT_TRUE(other.isTurning());
  other.stopAnimation();
  EXPECT_FALSE(other.isTurning());
}

}  // namespace
