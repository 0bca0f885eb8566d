/*
 * Tests a progress bar together with the controller that paints its progress on the application
 * icon and reports it to the launcher. A new value flows from the bar to its text label and,
 * through the shared controller, to a recording tile. Painting is requested first and done later,
 * so the tests call drawProgressIndicators themselves instead of waiting. Time comes from a
 * hand-moved clock, which makes the estimates of the remaining time exact.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "appstyle/DockTile.h"
#include "appstyle/PMProgressIndicator.h"
#include "appstyle/PMProgressIndicatorController.h"

namespace {

// The application's icon as the controller sees it: a transparent 128 by
// 128 picture, every icon set and every launcher progress written down.
class RecordingDockTile : public DockTile {
 public:
  QImage applicationIconImage() const override {
    QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    return icon;
  }
  void setApplicationIconImage(const QImage& image) override { icons.push_back(image); }
  void setLauncherProgress(double progress, bool visible) override { launcher.emplace_back(progress, visible); }

  std::vector<QImage> icons;
  std::vector<std::pair<double, bool>> launcher;
};

// Time stands still until a test adds to now, in seconds. The function handed out keeps a pointer
// to this object, so the clock must outlive the bar and the controller that use it.
class ManualClock {
 public:
  PMProgressIndicator::Clock function() {
    return [this] { return now; };
  }
  double now = 1000.0;
};

// Wires one bar to a controller, a label and the manual clock. Members are destroyed in reverse
// order of declaration, so the clock and the tile are declared before what uses them.
class ProgressIndicatorTest : public ::testing::Test {
 protected:
  ProgressIndicatorTest()
      : tile_(std::make_shared<RecordingDockTile>()), controller_(tile_, {}, clock_.function()) {
    indicator_ = std::make_unique<PMProgressIndicator>();
    indicator_->setController(&controller_);
    indicator_->setClock(clock_.function());
    // With a maximum of 1000, values read as per mille: 60 is 6 %.
    indicator_->setMaxValue(1000);
    indicator_->setProgressText(&text_);
    indicator_->awakeFromNib();
  }
  // The bar goes first, while the controller whose list it must leave and the label it writes to
  // still exist.
  ~ProgressIndicatorTest() override { indicator_.reset(); }

  ManualClock clock_;
  std::shared_ptr<RecordingDockTile> tile_;
  PMProgressIndicatorController controller_;
  QLabel text_;
  std::unique_ptr<PMProgressIndicator> indicator_;
};

TEST_F(ProgressIndicatorTest, OnlyANewWholeNumberChangesTheValue) {
  struct Step {
    double value;
    double shown;
  };
  const std::vector<Step> steps = {
      {0.5, 0.0},  // the whole number of a fresh bar is 0 already
      {10.9, 10.9},  //
      {10.2, 10.9},  // same whole number: dropped
      {11.0, 11.0},  //
      {1.0, 1.0},  // going back counts as a change
  };
  for (const Step& step : steps) {
    indicator_->setDoubleValue(step.value);
    EXPECT_DOUBLE_EQ(indicator_->doubleValue(), step.shown) << step.value;
  }
  // The last accepted value was 1.0; lastValue keeps the whole number that the next value is
  // compared with.
  EXPECT_EQ(indicator_->lastValue(), 1);
}

TEST_F(ProgressIndicatorTest, TheIconShowsABandOnlyBetweenTheEndsOfTheRange) {
  // Both ends of the range are excluded: 1000 and 1200 take the band away and 999 brings it back.
  // 0.00001 has the whole number 0, which differs from 999, so it is accepted, and it still lies
  // just above the lower end.
  const std::vector<std::pair<double, bool>> steps = {{500, true}, {1000, false}, {1200, false}, {999, true}, {0.00001, true}, {3, true}};
  indicator_->setDoubleValue(200);
  for (const auto& [value, listed] : steps) {
    indicator_->setDoubleValue(value);
    EXPECT_EQ(controller_.containsProgressIndicator(indicator_.get()), listed) << value;
  }
  indicator_->setDrawDockProgress(false);
  EXPECT_FALSE(controller_.containsProgressIndicator(indicator_.get()));
}

TEST_F(ProgressIndicatorTest, TheRemainingTimeIsEstimatedFromTheRecentRate) {
  indicator_->setDoubleValue(1);  // the run starts: the window opens here
  EXPECT_EQ(text_.text(), QString());
  clock_.now += 0.4;
  indicator_->setDoubleValue(5);
  EXPECT_EQ(text_.text(), QString()) << "no estimate in the first half second";
  // 29 per mille in 2.9 s: the remaining 970 need about 97 s.
  clock_.now += 2.5;
  indicator_->setDoubleValue(30);
  clock_.now += 1.1;  // 4 s since the start: a second window opens
  indicator_->setDoubleValue(40);
  EXPECT_EQ(indicator_->startTime2(), clock_.now);
  clock_.now += 6.0;
  // Ten seconds after the start the value has gained 100, about 10 a second. The remaining 899
  // need some 90 s, which is worded as two minutes. Measured from the second start, 61 in 6 s
  // gives about 88 s and the same wording.
  indicator_->setDoubleValue(101);
  EXPECT_EQ(text_.text(), QStringLiteral("About two minutes remaining"));
  // Now the window moves on: the rate is measured from the second start.
  EXPECT_EQ(indicator_->startTime(), clock_.now - 6.0);
  EXPECT_FALSE(indicator_->startTime2().has_value());
}

TEST_F(ProgressIndicatorTest, NoProgressSinceTheWindowOpenedGivesNoTimeText) {
  indicator_->setDoubleValue(60);  // the window opens at 6 %
  clock_.now += 1;
  text_.setText(QStringLiteral("kept"));
  // The value has not moved since: the rate is 0, nothing can be estimated
  // and nothing is divided by it.
  indicator_->updateProgressText();
  EXPECT_EQ(text_.text(), QStringLiteral("kept"));
  // A percentage needs no rate, so it can be shown where the time estimate could not: 60 of 1000
  // is 6 %.
  indicator_->setDisplayPercentage(true);
  indicator_->updateProgressText();
  EXPECT_EQ(text_.text(), QStringLiteral("6 % completed"));
}

TEST_F(ProgressIndicatorTest, AnIndeterminateBarHasAnEmptyText) {
  text_.setText(QStringLiteral("old"));
  // Unlike a bar without a usable rate, which leaves the label as it is, an indeterminate bar
  // clears it.
  indicator_->setIndeterminate(true);
  indicator_->updateProgressText();
  EXPECT_EQ(text_.text(), QString());
}

TEST(PMProgressIndicatorText, RemainingTimeTable) {
  // The minute count goes up just past a quarter of a minute: 615 s is 10 × 60 + 15 and still ten,
  // 615.1 is already 11, and 555 is nine while 556 is ten. Negative times read like the shortest
  // one, and a huge time is capped at the largest 32-bit signed integer instead of overflowing.
  const std::vector<std::pair<double, const char*>> table = {
      {615.1, "About 11 minutes remaining"},
      {615, "About ten minutes remaining"},
      {556, "About ten minutes remaining"},
      {555, "About nine minutes remaining"},
      {300, "About five minutes remaining"},
      {76, "About two minutes remaining"},
      {51, "About one minute remaining"},
      {50, "Less than a minute remaining"},
      {10.5, "Less than a minute remaining"},
      {6, "About ten seconds remaining"},
      {5, "About five seconds remaining"},
      {-3, "About five seconds remaining"},
      {1e300, "About 2147483647 minutes remaining"},
  };
  for (const auto& [seconds, text] : table) {
    EXPECT_EQ(PMProgressIndicator::remainingTimeText(seconds), QString::fromLatin1(text)) << seconds;
  }
}

TEST_F(ProgressIndicatorTest, BandsAreDrawnUpFromTheBottomOneAboveTheOther) {
  PMProgressIndicator second;
  second.setController(&controller_);
  second.setMaxValue(1000);
  second.awakeFromNib();
  indicator_->setDoubleValue(250);
  second.setDoubleValue(750);
  controller_.drawProgressIndicators();
  ASSERT_FALSE(tile_->icons.empty());
  const QImage icon = tile_->icons.back();
  // The first band's filled part ends a quarter across, the second's three
  // quarters across, 16 pixels higher (y grows downwards in the image).
  const auto filled = [&](int x, int y) { return icon.pixelColor(x, y).blue() > icon.pixelColor(x, y).red() + 40; };
  const auto empty = [&](int x, int y) { return icon.pixelColor(x, y).alpha() > 0 && !filled(x, y); };
  EXPECT_TRUE(filled(10, 127 - 2));
  EXPECT_TRUE(empty(60, 127 - 2));
  EXPECT_TRUE(filled(60, 127 - 16 - 2));
  EXPECT_TRUE(empty(120, 127 - 16 - 2));
  // Two bands of 16 pixels reach 32 up from the bottom, so 40 up the transparent icon must show
  // through.
  EXPECT_EQ(icon.pixelColor(60, 127 - 40).alpha(), 0);
  EXPECT_EQ(tile_->launcher.back(), std::make_pair(0.25, true)) << "the launcher shows the first bar";
  second.setDrawDockProgress(false);
}

TEST_F(ProgressIndicatorTest, RequestsCoalesceAndTheLastRemovalRestoresThePlainIcon) {
  indicator_->setDoubleValue(100);
  // The second change finds the bar listed and a drawing already due, so it adds neither an entry
  // nor another drawing.
  indicator_->setDoubleValue(200);
  EXPECT_EQ(controller_.numProgressIndicators(), 1);
  EXPECT_TRUE(controller_.isDrawingScheduled());
  EXPECT_TRUE(tile_->icons.empty()) << "nothing drawn before the delay";
  controller_.drawProgressIndicators();
  EXPECT_FALSE(controller_.isDrawingScheduled());
  EXPECT_EQ(tile_->icons.size(), 1u);

  // Emptying the list must still schedule one drawing, or the last band would stay on the icon.
  indicator_->setDrawDockProgress(false);
  EXPECT_TRUE(controller_.isDrawingScheduled());
  controller_.drawProgressIndicators();
  EXPECT_EQ(tile_->icons.back(), controller_.dockIcon());
  EXPECT_EQ(tile_->launcher.back(), std::make_pair(0.0, false));
}

TEST_F(ProgressIndicatorTest, AnIndeterminateBarKeepsRedrawingAndShowsNoLauncherProgress) {
  indicator_->setIndeterminate(true);
  indicator_->setDrawDockProgress(true);
  controller_.drawProgressIndicators();
  EXPECT_TRUE(controller_.isDrawingScheduled()) << "the stripes move on";
  EXPECT_EQ(tile_->launcher.back(), std::make_pair(0.0, false));
  indicator_.reset();
  EXPECT_EQ(controller_.numProgressIndicators(), 0) << "a destroyed bar leaves the list";
}

}  // namespace
