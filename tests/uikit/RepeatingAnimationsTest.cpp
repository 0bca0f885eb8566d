/*
 * Checks how animations on an AnimationLayer repeat at a fixed interval and how a sequence is
 * entered partway through. RepeatingAnimationsManager puts each base animation on the layer under
 * a key made of its index and run number, and a run reported as finished makes it add the next
 * one. InstantAnimationApplier moves its animations back by an offset and settles the layer's
 * values to match; the variant with repetition also starts repeating runs. Time is passed in as
 * plain numbers, so no test has to wait.
 */
#include "uikit/AnimationLayer.h"
#include "uikit/InstantAnimationApplierWithRepetition.h"
#include "uikit/RepeatingAnimationsManager.h"

#include "LayerTestAnimation.h"

#include <gtest/gtest.h>

namespace {

constexpr double kRepeatInterval = 10;

// The animation stays on the layer and holds its end value after it has ended. It is therefore up
// to the manager to take it off, and the pause before the next run still shows the target.
BasicAnimation repeatingTestAnimation(double begin, double duration, double to = 1) {
  BasicAnimation animation = layerTestAnimation("position.x", std::nullopt, to, begin, duration);
  animation.fillsForwards = true;
  animation.removedOnCompletion = false;
  return animation;
}

struct RepeatingFixture : ::testing::Test {
  std::shared_ptr<AnimationLayer> layer = std::make_shared<AnimationLayer>();
  std::shared_ptr<RepeatingAnimationsManager> manager = RepeatingAnimationsManager::create(layer, kRepeatInterval);
  std::vector<std::pair<int, int>> callbacks;

  // Base 0 lasts from 1 to 2 and base 1 from 2 to 5; the times in the tests below follow from
  // these.
  void SetUp() override {
    manager->addBaseAnimation(repeatingTestAnimation(1, 1));
    manager->addBaseAnimation(repeatingTestAnimation(2, 3));
    manager->setOnFinishedAnimation([this](int index, int count) { callbacks.emplace_back(index, count); });
  }
  // The key must be on the layer, as the pointer found is followed unchecked.
  double beginOf(const QString& key) const { return layer->animationForKey(key)->beginTime; }
};

}  // namespace

TEST_F(RepeatingFixture, EachFinishedRunAddsTheNextAndTakesOffTheOneBefore) {
  manager->start();
  EXPECT_EQ(layer->animationKeys(), QStringList({"0-0", "1-0"}));
  EXPECT_EQ(beginOf("0-0"), 1);
  EXPECT_EQ(beginOf("1-0"), 2);

  // Run 0 of base 1 ends at exactly 2 + 3 = 5, and an end equal to the reported time counts as
  // finished.
  layer->reportFinishedAnimations(5);
  EXPECT_EQ(callbacks, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));
  EXPECT_EQ(layer->animationKeys(), QStringList({"0-0", "1-0", "0-1", "1-1"})) << "nothing removed after run 0";
  EXPECT_EQ(beginOf("1-1"), 2 + kRepeatInterval);

  // Run 1 of base 1 lasts from 12 to 15. Its end adds run 2 and removes run 0, so two runs of each
  // base are on the layer.
  layer->reportFinishedAnimations(15);
  EXPECT_EQ(layer->animationKeys(), QStringList({"0-1", "1-1", "0-2", "1-2"}));
  EXPECT_EQ(beginOf("1-2"), 2 + 2 * kRepeatInterval);
  EXPECT_EQ(manager->baseAnimations()[1].beginTime, 2) << "the bases stay as they were";
  // The finished run holds its target until the next one begins.
  EXPECT_EQ(layer->presentedValue("position.x", 20), 1);
}

TEST_F(RepeatingFixture, ARunTakenOffBeforeItsEndStartsNoFurtherRun) {
  manager->start();
  layer->removeAnimation("1-0");
  // The chain goes on only through finished runs. Since 1-0 was removed before it could finish,
  // nothing adds 1-1, while base 0 carries on.
  layer->reportFinishedAnimations(30);
  EXPECT_FALSE(layer->animationKeys().contains("1-1"));
  for (const auto& [index, count] : callbacks) EXPECT_EQ(index, 0);
  layer->removeAllAnimations();
  layer->reportFinishedAnimations(100);
  EXPECT_TRUE(layer->animationKeys().isEmpty()) << "the chain has ended";
}

TEST_F(RepeatingFixture, AShiftedStartMovesTheBasesForGoodAndBadIndicesAddNothing) {
  manager->start(0.5);
  // The shift is the same for all bases: base 0 moves from 1 to 0.5 and base 1 from 2 to 1.5, so
  // run 3 of base 1 begins at 31.5.
  EXPECT_EQ(beginOf("0-0"), 0.5);
  manager->addRepetition(1, 3);
  EXPECT_EQ(beginOf("1-3"), 1.5 + 3 * kRepeatInterval);
  manager->addRepetition(2, 0);
  manager->addRepetition(-1, 0);
  // Only 0-0, 1-0 and 1-3 are there; indices 2 and -1 lie outside the two bases and are ignored.
  EXPECT_EQ(layer->animationKeys().size(), 3);
  // A finished run under a key of another form counts as index 0, run 0.
  BasicAnimation odd = repeatingTestAnimation(0, 1);
  // The manager hears of a finished run as the animation's delegate, which must be set by hand on
  // one it did not add itself.
  odd.delegate = manager;
  layer->removeAllAnimations();
  layer->addAnimation(odd, "odd");
  layer->reportFinishedAnimations(1);
  EXPECT_EQ(callbacks, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(beginOf("0-1"), 0.5 + kRepeatInterval);
}

TEST(InstantAnimationApplier, JumpsIntoTheSequenceAtTheOffset) {
  // The offset is 2 in each case. An animation from 1 to 5 is then a quarter done, so the layer
  // gets 2.5 on the way from 0 to 10, and it is added with begin 1 - 2 = -1. With current time 10
  // the same animation is over, so the layer gets the target 10. One beginning at 5 is added at 3
  // and leaves the layer's value alone.
  const struct {
    const char* name;
    double begin, duration, currentTime, layerValue;
    double expectedValue;
    std::optional<double> addedBegin;
  } cases[] = {
      {"wholly before the offset", 0, 1, 0, 0, 10, std::nullopt},
      {"the offset falls inside", 1, 4, 0, 0, 2.5, -1.0},
      {"ended by now: the target first", 1, 4, 10, 0, 10, -1.0},
      {"not begun at the offset", 5, 1, 0, 3, 3, 3.0},
  };
  for (const auto& c : cases) {
    auto layer = std::make_shared<AnimationLayer>();
    layer->setValue("position.x", c.layerValue);
    auto applier = InstantAnimationApplier::create(layer);
    applier->setAnimation(repeatingTestAnimation(c.begin, c.duration, 10), "a");
    BasicAnimation noKeyPath = repeatingTestAnimation(0, 1, 99);
    // Without a key path there is no property to animate, so apply passes over this one.
    noKeyPath.keyPath.clear();
    applier->setAnimation(noKeyPath, "skipped");
    applier->apply(2, c.currentTime);
    EXPECT_DOUBLE_EQ(layer->value("position.x"), c.expectedValue) << c.name;
    const BasicAnimation* added = layer->animationForKey("a");
    ASSERT_EQ(added != nullptr, c.addedBegin.has_value()) << c.name;
    if (added) {
      EXPECT_DOUBLE_EQ(added->beginTime, *c.addedBegin) << c.name;
    }
    EXPECT_EQ(layer->animationForKey("skipped"), nullptr);
  }
}

TEST(InstantAnimationApplier, WithRepetitionAlsoStartsItsRunsShiftedByTheOffset) {
  auto layer = std::make_shared<AnimationLayer>();
  auto applier = InstantAnimationApplierWithRepetition::create(layer, kRepeatInterval);
  applier->setAnimation(repeatingTestAnimation(3, 1), "instant");
  applier->addRepeatingAnimation(repeatingTestAnimation(4, 1));
  applier->apply(1, 0);
  EXPECT_EQ(layer->animationKeys(), QStringList({"instant", "0-0"}));
  EXPECT_EQ(layer->animationForKey("0-0")->beginTime, 3);
  // The offset of 1 moves the repeating run to 3 until 4, so it has just finished here and the
  // next begins at 13.
  layer->reportFinishedAnimations(4);
  EXPECT_EQ(layer->animationForKey("0-1")->beginTime, 3 + kRepeatInterval);
}
