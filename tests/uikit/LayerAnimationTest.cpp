/*
 * Checks layer animations at chosen moments of a hand-set clock, so no result depends on real
 * time. A layer keeps model values and lays its animations over them when asked for a value at a
 * time. A driver owns the timing for a tree of layers: each tick asks for a redraw and reports the
 * animations whose end has been reached to their delegates. The tests therefore set the clock
 * first and then call tick(), and read the delegate's list to see what was reported and in which
 * order.
 */
#include "uikit/AnimationDelegate.h"
#include "uikit/AnimationLayer.h"
#include "uikit/LayerAnimationDriver.h"
#include "uikit/TimingFunction.h"

#include "LayerTestAnimation.h"
#include "ManualAnimationClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

// Records the animations reported to it, by their target value.
class RecordingAnimationDelegate : public AnimationDelegate {
 public:
  // Keeps only the target value, so animations sharing a delegate need different targets to be
  // told apart. The list also preserves the order of the reports.
  void animationDidFinish(const BasicAnimation& animation) override { finished.push_back(animation.toValue); }
  std::vector<double> finished;
};

}  // namespace

TEST(TimingFunction, EaseInEaseOutFollowsItsCurve) {
  const TimingFunction ease = TimingFunction::easeInEaseOut();
  // Progress outside 0 to 1 is clamped, as the cases at -1 and 2 show. The curve is symmetric
  // about its middle: the values at 0.25 and 0.75, 0.129162 and 0.870838, add up to 1.
  const struct {
    double progress;
    double value;
  } cases[] = {{-1, 0}, {0, 0}, {0.1, 0.019722}, {0.25, 0.129162}, {0.5, 0.5}, {0.75, 0.870838}, {0.9, 0.980278}, {1, 1}, {2, 1}};
  for (const auto& c : cases) EXPECT_NEAR(ease.valueAt(c.progress), c.value, 1e-5) << c.progress;
  EXPECT_NEAR(TimingFunction::linear().valueAt(0.3), 0.3, 1e-9);
}

TEST(AnimationLayer, PresentsTheModelUnderItsAnimationsAtATime) {
  AnimationLayer layer;
  // Opacity has a model value of 1 before anything sets it.
  EXPECT_EQ(layer.value("opacity"), 1);
  layer.setValue("position.x", 7);
  BasicAnimation slide = layerTestAnimation("position.x", 10, 20, 100, 2);
  layer.addAnimation(slide, "slide");
  // The run goes from 10 to 20 between 100 and 102, so 101.5 is three quarters through and gives
  // 17.5. The start belongs to the run but the end does not: at exactly 102 the model value 7 is
  // back.
  const struct {
    double time;
    double x;
  } notFilled[] = {{99, 7}, {100, 10}, {101, 15}, {101.5, 17.5}, {102, 7}, {150, 7}};
  for (const auto& c : notFilled) EXPECT_DOUBLE_EQ(layer.presentedValue("position.x", c.time), c.x) << c.time;

  slide.fillsForwards = true;
  // Adding under a key already in use replaces that animation, so the key list below holds "slide"
  // just once.
  layer.addAnimation(slide, "slide");
  EXPECT_DOUBLE_EQ(layer.presentedValue("position.x", 150), 20) << "held at its target";
  EXPECT_DOUBLE_EQ(layer.presentedValue("opacity", 101), 1) << "other key paths keep their model";

  // Without a start value a later animation starts from what the earlier
  // ones present, and is eased.
  BasicAnimation back = layerTestAnimation("position.x", std::nullopt, 0, 102, 1);
  back.timing = TimingFunction::easeInEaseOut();
  layer.addAnimation(back, "back");
  // The start is 20, which "slide" holds after its end. Halfway through, the eased progress is 0.5
  // and gives 10; a quarter through it is 0.129162 and gives about 17.417.
  EXPECT_DOUBLE_EQ(layer.presentedValue("position.x", 102.5), 10);
  EXPECT_NEAR(layer.presentedValue("position.x", 102.25), 20 - 20 * 0.129162, 1e-4);
  EXPECT_EQ(layer.animationKeys(), QStringList({"slide", "back"}));
}

TEST(AnimationLayer, PlacesItsBoundsByTheAnchorPoint) {
  AnimationLayer layer;
  layer.setBoundsSize(QSizeF(29, 37));
  layer.setPosition(QPointF(25, 40));
  // The position is where the anchor point lies, at first the middle: 25 - 29 / 2 = 10.5 and 40 -
  // 37 / 2 = 21.5. With the anchor at (0, 1) the frame keeps x 25 and starts at y 40 - 37 = 3.
  EXPECT_EQ(layer.presentedFrame(0), QRectF(10.5, 21.5, 29, 37));
  layer.setAnchorPoint(QPointF(0, 1));
  EXPECT_EQ(layer.presentedFrame(0), QRectF(25, 3, 29, 37));
}

TEST(AnimationLayer, RepeatsAndRunsBackAsItsAnimationSays) {
  // 0 → 10 over 2 s from time 100, played as the cases say.
  const double inf = std::numeric_limits<double>::infinity();
  // Running back doubles a cycle, so one 2 s run there and back ends at 104. One and a half runs
  // end at 103, halfway through the second, and hold 5 and not the target 10. In the endless case
  // a cycle lasts 4 s: time 1001 is 901 s in, 1 s into a cycle, which gives 5.
  const struct {
    const char* name;
    double repeatCount;
    bool autoreverses;
    bool fillsForwards;
    double end;
    std::vector<std::pair<double, double>> samples;  // time, presented value (model 7)
  } cases[] = {
      {"once back and forth", 1, true, true, 104, {{101, 5}, {102, 10}, {103, 5}, {103.5, 2.5}, {104, 0}, {200, 0}}},
      {"twice forward", 2, false, false, 104, {{101, 5}, {102, 0}, {103.5, 7.5}, {104, 7}}},
      {"one and a half, held", 1.5, false, true, 103, {{102.5, 2.5}, {103, 5}, {150, 5}}},
      {"for ever back and forth",
       inf,
       true,
       false,
       inf,
       {{100, 0}, {101.5, 7.5}, {102.5, 7.5}, {104, 0}, {1001, 5}, {1e6 + 103, 5}}},
  };
  for (const auto& c : cases) {
    AnimationLayer layer;
    layer.setValue("opacity", 7);
    BasicAnimation animation = layerTestAnimation("opacity", 0, 10, 100, 2);
    animation.repeatCount = c.repeatCount;
    animation.autoreverses = c.autoreverses;
    animation.fillsForwards = c.fillsForwards;
    EXPECT_EQ(animation.endTime(), c.end) << c.name;
    layer.addAnimation(animation, "a");
    for (const auto& [time, value] : c.samples) {
      EXPECT_NEAR(layer.presentedValue("opacity", time), value, 1e-9) << c.name << " at " << time;
    }
  }
  // An endless run never ends, so it is never reported and keeps a driver
  // ticking; a zero-length one ends at once.
  BasicAnimation endless = layerTestAnimation("opacity", 1, 0, 100, 1);
  endless.repeatCount = inf;
  AnimationLayer layer;
  layer.addAnimation(endless, "endless");
  layer.reportFinishedAnimations(1e9);
  EXPECT_TRUE(layer.hasPendingAnimations());
  // The repeat count is still infinite here. Zero times infinity is not a number, so a zero
  // duration has to be treated apart for the end to equal the start.
  endless.duration = 0;
  EXPECT_EQ(endless.endTime(), 100);
}

TEST(AnimationLayer, ARunReportsOnceWhenTheClockReachesItsEndAndNothingWhenRemovedEarly) {
  ManualAnimationClock clock(100);
  int redraws = 0;
  LayerAnimationDriver driver(clock, [&redraws] { ++redraws; });
  auto root = std::make_shared<AnimationLayer>();
  auto child = std::make_shared<AnimationLayer>();
  root->addSublayer(child);
  driver.setRootLayer(root);
  EXPECT_FALSE(driver.isRunning());

  auto delegate = std::make_shared<RecordingAnimationDelegate>();
  BasicAnimation kept = layerTestAnimation("opacity", 1, 0, 100, 1);
  kept.delegate = delegate;
  kept.fillsForwards = true;
  kept.removedOnCompletion = false;
  BasicAnimation dropped = layerTestAnimation("opacity", 1, 0.5, 100, 1);
  dropped.delegate = delegate;
  BasicAnimation removedEarly = layerTestAnimation("position.x", 0, 3, 100, 1);
  removedEarly.delegate = delegate;
  child->addAnimation(kept, "kept");
  child->addAnimation(dropped, "dropped");
  root->addAnimation(removedEarly, "early");
  EXPECT_TRUE(driver.isRunning()) << "an animation anywhere in the tree starts the timer";

  clock.set(100.5);
  driver.tick();
  // Removed at 100.5, before its end at 101, so its target 3 must never reach the delegate.
  root->removeAnimation("early");
  clock.set(100.999);
  driver.tick();
  EXPECT_TRUE(delegate->finished.empty());
  EXPECT_TRUE(driver.isRunning());

  clock.set(101);
  driver.tick();
  // Both runs end at 101 and are reported in the order they were added, "kept" with target 0
  // before "dropped" with 0.5.
  EXPECT_EQ(delegate->finished, std::vector<double>({0, 0.5}));
  EXPECT_EQ(child->animationKeys(), QStringList({"kept"})) << "only the one not removed on completion stays";
  EXPECT_FALSE(driver.isRunning()) << "nothing left to report";
  clock.set(200);
  // "kept" is still on the layer, with its end long past. The driver has to remember that it was
  // reported, or this tick would report it again.
  driver.tick();
  EXPECT_EQ(delegate->finished.size(), 2u) << "each run reports once";
  // One redraw for setting the root and one for each tick, at 100.5, 100.999, 101 and 200. Adding
  // or removing animations asks for none.
  EXPECT_EQ(redraws, 5) << "the root's arrival and every tick";
}

TEST(AnimationLayer, ALateTickReportsTheEndsInTheirOrderAcrossTheTree) {
  ManualAnimationClock clock(0);
  LayerAnimationDriver driver(clock, nullptr);
  auto root = std::make_shared<AnimationLayer>();
  auto first = std::make_shared<AnimationLayer>();
  auto second = std::make_shared<AnimationLayer>();
  root->addSublayer(first);
  root->addSublayer(second);
  driver.setRootLayer(root);
  auto delegate = std::make_shared<RecordingAnimationDelegate>();
  // Each animation starts at 0 and has its end time as its target too, so the reported values
  // spell out the order of the ends. At time 5 the order must be 1, 2, 3, 4, whatever the layer or
  // the order of adding, and the run ending at 9 is still pending.
  const struct {
    AnimationLayer* layer;
    double end;
  } runs[] = {{first.get(), 3}, {second.get(), 1}, {first.get(), 2}, {root.get(), 4}, {second.get(), 9}};
  int key = 0;
  for (const auto& run : runs) {
    BasicAnimation animation = layerTestAnimation("opacity", 1, run.end, 0, run.end);
    animation.delegate = delegate;
    run.layer->addAnimation(animation, QString::number(key++));
  }
  clock.set(5);
  driver.tick();
  EXPECT_EQ(delegate->finished, std::vector<double>({1, 2, 3, 4}));
}

TEST(AnimationLayer, ANewRootDropsTheOldTreesAnimationsWithoutReports) {
  ManualAnimationClock clock(0);
  LayerAnimationDriver driver(clock, nullptr);
  auto old = std::make_shared<AnimationLayer>();
  driver.setRootLayer(old);
  auto delegate = std::make_shared<RecordingAnimationDelegate>();
  BasicAnimation animation = layerTestAnimation("opacity", 1, 0, 0, 1);
  animation.delegate = delegate;
  old->addAnimation(animation, "a");
  // Replacing the root strips the old tree of its animations. The dropped one would have ended at
  // 1, so a tick at 2 would report it if the driver still held on to it.
  driver.setRootLayer(std::make_shared<AnimationLayer>());
  EXPECT_TRUE(old->animationKeys().isEmpty());
  clock.set(2);
  driver.tick();
  EXPECT_TRUE(delegate->finished.empty());
  EXPECT_FALSE(driver.isRunning());
  EXPECT_EQ(driver.rootLayer()->currentTime(), 2) << "the tree runs on the driver's clock";
}
