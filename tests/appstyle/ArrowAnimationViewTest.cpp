/*
 * Checks the arrow hint's resting layout, the course of its animation and the countdown of runs
 * that stops it. A manual clock replaces real time: runTo() moves it forward and ticks the views'
 * drivers, and the tests then read layer positions and opacity for chosen times. The number of
 * runs left is static and shared by the views, so the fixture resets it before and after each
 * test. Because a finished cycle uses the count up, later starts leave the arrows at rest until
 * such a reset.
 */
#include "appstyle/ArrowAnimationView.h"
#include "uikit/AnimationLayer.h"
#include "uikit/LayerAnimationDriver.h"
#include "uikit/ResourceImages.h"

#include "ManualAnimationClock.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

// Where the hint's cycle begins relative to setAnimated(true).
constexpr double kArrowTestStart = 50;
// Length of one cycle in seconds. The tests look just before and just after it: at 4.3 the count
// is still 3, and 0.05 past the end it is used up.
constexpr double kArrowTestCycle = 4.332268;

struct ArrowViewFixture : ::testing::Test {
  ManualAnimationClock clock{kArrowTestStart};
  // A shown parent, so that resizing a view lays it out at once.
  QWidget host;

  void SetUp() override {
    ArrowAnimationView::resetRunsLeftForTests();
    host.resize(400, 100);
    host.show();
  }
  void TearDown() override { ArrowAnimationView::resetRunsLeftForTests(); }

  // The caller owns the view although the host is its parent. It must be destroyed before the
  // host, which would otherwise delete it as well; views held in a test's local variables are.
  std::unique_ptr<ArrowAnimationView> makeView(int width = 100) {
    auto view = std::make_unique<ArrowAnimationView>(clock, ResourceImages::imageNamed, &host);
    view->resize(width, 40);
    view->show();
    return view;
  }
  // Moves the clock in frame-sized steps, ticking every view's driver.
  void runTo(double time, std::initializer_list<ArrowAnimationView*> views) {
    while (clock.now() < time) {
      // The minimum makes the last step land exactly on the requested time: from 50 to 50.05 the
      // clock goes through 50.02 and 50.04. A time already reached causes no tick.
      clock.set(std::min(time, clock.now() + 0.02));
      for (ArrowAnimationView* view : views) view->layerDriver().tick();
    }
  }
  static const AnimationLayer& arrow(const ArrowAnimationView& view, int index) {
    return *view.rootLayer().sublayers().at(static_cast<size_t>(index));
  }
  // Takes the time as an argument, so a position can be asked for ahead of the clock without
  // moving it.
  static double arrowX(const ArrowAnimationView& view, int index, double time) {
    return arrow(view, index).presentedFrame(time).left();
  }
  static bool anyArrowAnimation(const ArrowAnimationView& view) {
    for (const auto& layer : view.rootLayer().sublayers()) {
      if (!layer->animationKeys().isEmpty()) return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(ArrowViewFixture, RestingArrowsStandOnTheBottomEdgeLeftOfTheMiddle) {
  const auto view = makeView(100);
  const struct {
    const char* name;
    double x, width;
  } arrows[] = {{"01@2x", 25, 29}, {"02@2x", 37, 27}, {"03@2x", 48, 28}};
  ASSERT_EQ(view->rootLayer().sublayers().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const AnimationLayer& layer = arrow(*view, i);
    EXPECT_EQ(layer.name(), arrows[i].name);
    // The top of 3 and the height of 37 add up to the view's height of 40, which puts the arrows
    // on the bottom edge.
    EXPECT_EQ(layer.presentedFrame(clock.now()), QRectF(arrows[i].x, 3, arrows[i].width, 37)) << arrows[i].name;
    EXPECT_FALSE(layer.contents().isNull());
  }
  EXPECT_FALSE(view->animated());
  EXPECT_FALSE(anyArrowAnimation(*view));
  EXPECT_FALSE(view->layerDriver().isRunning());

  // Drawn where they stand.
  QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, so pixels without an arrow stay
  // transparent.
  view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  int opaque = 0;
  // Covers the arrows' full span, from 25 to the third one's right edge at 48 + 28 = 76.
  for (int x = 25; x < 76; ++x) opaque += image.pixelColor(x, 22).alpha() > 0;
  EXPECT_GT(opaque, 0);
  EXPECT_EQ(image.pixelColor(10, 22).alpha(), 0);
}

TEST_F(ArrowViewFixture, OneCycleNudgesSweepsAndReturnsTheArrows) {
  const auto view = makeView(100);
  view->setAnimated(true);
  const double t0 = kArrowTestStart;
  // Rows must be in order of time, since runTo() cannot go back; two rows may share a time to look
  // at different arrows. At 2.531712 the first arrow is halfway home: it restarts at 25 + 20 = 45
  // and has 10 left to go, so it stands at 35.
  const struct {
    double at;
    int arrow;
    double x, opacity;
  } frames[] = {
      {0.5, 0, 25, 1},  // at rest for the first second
      {1.05, 2, 48, 1},  // arrow 3 starts later
      {1.2, 0, 26, 1},  // halfway through the eased nudge
      {2.245898, 0, 0, 0},  // swept to the left edge, faded out
      {2.245898, 2, 0, 0},
      {2.531712, 0, 35, 1},  // gliding back from 20 right of its place
      {2.8, 1, 37, 1},
      {3.0, 0, 26, 1},  // the second nudge
      {4.05, 1, 0, 0},
  };
  for (const auto& f : frames) {
    runTo(t0 + f.at, {view.get()});
    const AnimationLayer& layer = arrow(*view, f.arrow);
    EXPECT_NEAR(layer.presentedFrame(clock.now()).left(), f.x, 0.01) << f.at;
    EXPECT_NEAR(layer.presentedValue("opacity", clock.now()), f.opacity, 0.01) << f.at;
  }
  // The first arrow's first step is stored under "0-0" and begins one second after the start,
  // which is why the arrow rests until then.
  EXPECT_EQ(view->rootLayer().sublayers().front()->animationForKey("0-0")->beginTime, t0 + 1.0);
  EXPECT_TRUE(view->layerDriver().isRunning());
}

TEST_F(ArrowViewFixture, TheCountFallsFromThreeToZeroInOneCycleSharedByAllViews) {
  const auto first = makeView(100);
  const auto second = makeView(200);
  first->setAnimated(true);
  second->setAnimated(true);
  runTo(kArrowTestStart + 4.3, {first.get(), second.get()});
  EXPECT_EQ(ArrowAnimationView::runsLeft(), 3);
  EXPECT_TRUE(first->animated());
  runTo(kArrowTestStart + kArrowTestCycle + 0.05, {first.get(), second.get()});
  // With two views finishing, the test asks just that the count is no longer above zero. The exact
  // 0 is checked with a single view in the restart test.
  EXPECT_LE(ArrowAnimationView::runsLeft(), 0);
  for (const ArrowAnimationView* view : {first.get(), second.get()}) {
    EXPECT_FALSE(view->animated());
    EXPECT_FALSE(anyArrowAnimation(*view)) << "at rest";
    EXPECT_EQ(view->rootLayer().sublayers().size(), 3u);
    EXPECT_FALSE(view->layerDriver().isRunning());
  }
  EXPECT_EQ(arrowX(*first, 0, clock.now()), 25);

  // From now on the hint shows resting arrows, in every view.
  const int runsAfterCycle = ArrowAnimationView::runsLeft();
  const auto late = makeView(100);
  late->setAnimated(true);
  first->setAnimated(true);
  EXPECT_FALSE(anyArrowAnimation(*late));
  EXPECT_FALSE(anyArrowAnimation(*first));
  // Two more cycle lengths pass without a change in the count, so starting a hint that is used up
  // must not schedule another countdown.
  runTo(clock.now() + 2 * kArrowTestCycle, {late.get(), first.get()});
  EXPECT_EQ(ArrowAnimationView::runsLeft(), runsAfterCycle);
}

TEST_F(ArrowViewFixture, ALayoutOrASecondStartRestartsTheCycle) {
  const auto view = makeView(100);
  view->setAnimated(true);
  runTo(kArrowTestStart + 2, {view.get()});

  // Widening the view from 100 to 120 moves its middle from 50 to 60. The first arrow stays 25 to
  // the left of it and so goes from 25 to 35.
  view->resize(120, 40);
  const double restart = clock.now();
  EXPECT_TRUE(view->animated());
  EXPECT_EQ(arrowX(*view, 0, restart + 0.5), 35) << "placed for the new width, at rest again";
  EXPECT_EQ(view->rootLayer().sublayers().front()->animationForKey("0-0")->beginTime, restart + 1.0);
  // The cycle the layout cut short never ends.
  runTo(kArrowTestStart + kArrowTestCycle + 1, {view.get()});
  // The clock is at about 55.33, past the first cycle's end at 54.33 but before the restarted
  // one's at 56.33. A drop in the count here could come only from the cycle that was cut short.
  EXPECT_EQ(ArrowAnimationView::runsLeft(), 3);

  const double again = clock.now();
  view->setAnimated(true);
  EXPECT_EQ(view->rootLayer().sublayers().front()->animationForKey("0-0")->beginTime, again + 1.0);
  // This reaches about 59.56, well past 56.33, where the cycle begun by the resize would have
  // ended.
  runTo(again + kArrowTestCycle - 0.1, {view.get()});
  EXPECT_EQ(ArrowAnimationView::runsLeft(), 3) << "the cycle begun by the layout was cut short too";
  runTo(again + kArrowTestCycle + 0.05, {view.get()});
  EXPECT_EQ(ArrowAnimationView::runsLeft(), 0);
  EXPECT_FALSE(view->animated());
}

TEST_F(ArrowViewFixture, AMissingImageLeavesTheViewEmpty) {
  for (const char* missing : {"01", "02", "03"}) {
    // The image lookup is passed in, so one name can yield a null icon while the other two still
    // load. A single gap must leave out all three arrows.
    ArrowAnimationView view(clock, [missing](const QString& name) {
      return name == QLatin1String(missing) ? QIcon() : ResourceImages::imageNamed(name);
    });
    view.resize(100, 40);
    EXPECT_TRUE(view.rootLayer().sublayers().empty()) << missing;
    view.setAnimated(true);
    EXPECT_TRUE(view.rootLayer().sublayers().empty()) << missing;
    EXPECT_FALSE(view.layerDriver().isRunning());
    // Five seconds is longer than a cycle, so a countdown started in spite of the missing image
    // would show.
    runTo(clock.now() + 5, {&view});
    EXPECT_EQ(ArrowAnimationView::runsLeft(), 3) << "the countdown is untouched";
  }
}
