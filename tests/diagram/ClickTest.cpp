/*
 * Feeds presses, drags and clicks to the diagram controller at points given as a ring and a
 * fraction of the turn, and checks what follows: a drill, a rotation, a file drag, a preview or a
 * file manager call. A press runs through LMouseDown, then perhaps LMouseDragged, then
 * LMouseClick, and a drag in between cancels the click. Drills are animations, so a test finishes
 * them before it looks at the new root. The start angle is static state in RingGeometry, so the
 * tests that rotate set it back to pi / 2, which is 12 o'clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DiagramFixtures.h"
#include "FakeFileManager.h"
#include "diagram/DiagramDragSource.h"
#include "diagram/RDAnimation.h"
#include "diagram/SectorItem.h"

namespace {

// Stands in for the code that drags files out of the diagram: starts is the answer it gives, and
// offers counts how often the controller asked.
struct FakeDragSource : DiagramDragSource {
  bool starts = false;
  int offers = 0;
  bool dragFromDiagramByPoint(QPointF) override {
    ++offers;
    return starts;
  }
};

}  // namespace

TEST(DiagramClicks, AFolderDrillsInTheRootDrillsOutAndAFileDoesNothing) {
  NestedTreeFixture f;
  EXPECT_FALSE(f.click(f.inRing(1, 0.8)));
  EXPECT_FALSE(f.controller->isRDAnimating());

  // On ring 1, the fraction 0.3 falls on the folder /scan/a and 0.8 on the file /scan/d. A click
  // returns true here just for the drill out, so a false result does not mean that nothing began.
  EXPECT_FALSE(f.click(f.inRing(1, 0.3)));
  EXPECT_TRUE(f.controller->isDrillAnimating());
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan") << "a drill in changes the root at its end";
  // Clicks are ignored while it runs.
  EXPECT_FALSE(f.click(f.centre()));
  EXPECT_TRUE(f.controller->isDrillAnimating());
  f.finishAnimation();
  ASSERT_EQ(f.controller->rootItem()->getFullPath(), "/scan/a");

  EXPECT_TRUE(f.click(f.centre()));
  EXPECT_TRUE(f.controller->isDrillAnimating());
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan") << "a drill out changes the root at its start";
  f.finishAnimation();
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan");
}

TEST(DiagramClicks, ThePressThatDraggedOrRotatedIsNoClick) {
  NestedTreeFixture f;
  auto source = std::make_shared<FakeDragSource>();
  f.controller->setDragSource(source);
  const QPointF onA = f.inRing(1, 0.3);

  // Rotated: the drag is offered once, then the press only rotates.
  f.controller->LMouseDown(onA);
  // The source declines the first offer. The second drag event must not ask again, so offers stays
  // at 1 however long the press goes on rotating.
  EXPECT_TRUE(f.controller->LMouseDragged(onA + QPointF(5, 5)));
  EXPECT_TRUE(f.controller->LMouseDragged(onA + QPointF(9, 9)));
  EXPECT_EQ(source->offers, 1);
  EXPECT_FALSE(f.controller->LMouseClick(onA, Qt::NoModifier));
  EXPECT_FALSE(f.controller->isRDAnimating());

  // Dragged out as files: no rotation.
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
  // The point onA dates from before the rotation, so it meets the same folder again only because
  // the start angle has been put back.
  source->starts = true;
  f.controller->LMouseDown(onA);
  EXPECT_TRUE(f.controller->LMouseDragged(onA + QPointF(20, 0)));
  EXPECT_DOUBLE_EQ(RingGeometry::startAngle(), std::numbers::pi / 2.0);
  EXPECT_FALSE(f.controller->LMouseClick(onA, Qt::NoModifier));
  EXPECT_FALSE(f.controller->isRDAnimating());

  // The next press is a click again.
  EXPECT_FALSE(f.click(onA));
  EXPECT_TRUE(f.controller->isDrillAnimating());
  // Drags are ignored while an animation runs.
  EXPECT_FALSE(f.controller->LMouseDragged(onA + QPointF(3, 0)));
}

TEST(DiagramClicks, DraggingAroundTheCentreTurnsTheDiagramByTheSameAngle) {
  NestedTreeFixture f;
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
  const QPointF c = f.centre();
  f.controller->LMouseDown(c + QPointF(100, 0));
  // From 3 o'clock to 6 o'clock: a quarter turn clockwise.
  f.controller->LMouseDragged(c + QPointF(0, 100));
  // Angles grow counterclockwise, so a quarter turn clockwise takes the start from pi / 2 down to
  // 0.
  EXPECT_NEAR(RingGeometry::startAngle(), 0.0, 1e-12);
  EXPECT_NEAR(RingGeometry::startAngleDeg(), 0.0, 1e-9);
  // On to 12 o'clock: half a turn more, the start now at 9 o'clock (the
  // value is not wrapped, so it may differ by whole turns).
  f.controller->LMouseDragged(c + QPointF(-100, 0));
  // Going by way of 9 o'clock keeps each drag to a quarter turn. Clockwise steps from 0 end at
  // -pi, and remainder(-pi - pi, 2 pi) is 0, so the check accepts any whole number of turns
  // between the two values.
  f.controller->LMouseDragged(c + QPointF(0, -100));
  EXPECT_NEAR(std::remainder(RingGeometry::startAngle() - std::numbers::pi, 2.0 * std::numbers::pi), 0.0,
              1e-12);
  EXPECT_NEAR(RingGeometry::startAngleDeg(), RingGeometry::startAngle() * 180.0 / std::numbers::pi, 1e-9);
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
}

TEST(DiagramClicks, TheRootDiscOfAVolumeSwitchesTheFreeSpaceSectorUnlessItIsFull) {
  struct Case {
    int64_t capacity, freeSize, used;
    bool switches;
  };
  // Free space of 400 in 1000 can be shown, while 5 in 1000 counts as full. The last case uses
  // 1200 of 1000, more than the capacity, and must not bring up a sector either.
  const Case cases[] = {{1000, 400, 600, true}, {1000, 5, 995, false}, {1000, 0, 1200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    DiagramFixture f;
    TreeFixture t;
    VolumeSystemItem* volume = t.volume(c.capacity, c.freeSize);
    t.file(volume, "f", c.used);
    TreeFixture::finish(volume);
    f.show(volume);
    const QPointF centre = f.controller->geometry().center();
    f.controller->LMouseDown(centre);
    EXPECT_FALSE(f.controller->LMouseClick(centre, Qt::NoModifier));
    f.finishAnimation();
    // A start of 1.0 puts the free-space sector at the very end of the turn, where it has no
    // width; anything below that leaves room for it.
    EXPECT_EQ(f.freeSectorStart() < 1.0, c.switches) << "the free-space sector shows";
    if (!c.switches) continue;
    f.controller->LMouseDown(centre);
    f.controller->LMouseClick(centre, Qt::NoModifier);
    f.finishAnimation();
    EXPECT_EQ(f.freeSectorStart(), 1.0) << "and hides again";
  }
}

TEST(DiagramClicks, NothingHappensWhileTheRootIsBeingScanned) {
  NestedTreeFixture f;
  // The path being scanned is set before the tree is shown again, and it equals the path of the
  // root.
  f.treeController->processing = QByteArray("/scan");
  f.show(f.top);
  EXPECT_FALSE(f.click(f.inRing(1, 0.3)));
  EXPECT_FALSE(f.controller->isRDAnimating());
}

TEST(DiagramClicks, ModifiersActOnTheItemInsteadOfDrilling) {
  NestedTreeFixture f;
  std::vector<DiagramObject> previewed;
  f.controller->setQuickLookOpener([&](const std::vector<DiagramObject>& objects) { previewed = objects; });
  EXPECT_FALSE(f.click(f.inRing(1, 0.3), Qt::ShiftModifier));
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_EQ(previewed[0].item(), f.a);
  EXPECT_FALSE(f.controller->isRDAnimating());

  // Skipping this late keeps the Shift check above, which needs no session bus.
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  EXPECT_FALSE(f.click(f.inRing(1, 0.8), Qt::ControlModifier));
  EXPECT_FALSE(f.click(f.inRing(1, 0.3), Qt::AltModifier));
  EXPECT_FALSE(f.controller->isRDAnimating());
  // The calls travel over the bus, so they have to be awaited before they can be compared.
  ASSERT_TRUE(fileManager.waitForCalls(2));
  // The expected list is in alphabetical order, not click order: the Control click on /scan/d came
  // first.
  EXPECT_EQ(fileManager.methodsAndFirstPaths(), QStringList({"ShowItemProperties /scan/a", "ShowItems /scan/d"}));
}

TEST(DiagramClicks, AListKeepsOnlyAnOpenQuickLookPanelInStep) {
  NestedTreeFixture f;
  std::vector<DiagramObject> previewed;
  f.controller->setQuickLookOpener([&](const std::vector<DiagramObject>& objects) { previewed = objects; });
  // Three states are tried in turn: no visibility callback, one that answers false, and one that
  // answers true. Only the last may reach the opener.
  f.controller->openQuickLookInFinderIfVisible({DiagramObject::forItem(f.a)});
  EXPECT_TRUE(previewed.empty()) << "nobody answers whether the panel is visible";
  bool visible = false;
  f.controller->setQuickLookVisibility([&] { return visible; });
  f.controller->openQuickLookInFinderIfVisible({DiagramObject::forItem(f.a)});
  EXPECT_TRUE(previewed.empty()) << "the panel is closed";
  visible = true;
  f.controller->openQuickLookInFinderIfVisible({DiagramObject::forItem(f.b)});
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_EQ(previewed[0].item(), f.b);
}

TEST(DiagramClicks, PathsThatStandForObjects) {
  NestedTreeFixture f;
  TreeFixture::finish(f.top);
  SpecialSystemItem* unscanned = f.special(f.a, SpecialSystemItemType::unscanned, 5);
  struct Case {
    DiagramObject object;
    const char* path;
  };
  // An unscanned entry has no path of its own and gives that of the folder holding it; both space
  // markers give the root's.
  const Case cases[] = {
      {DiagramObject::forItem(f.b), "/scan/a/b"},
      {DiagramObject::forItem(unscanned), "/scan/a"},
      {DiagramObject::occupiedSpaceMarker(), "/scan"},
      {DiagramObject::freeSpaceMarker(), "/scan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The fallback "none" turns a missing path into a plain mismatch instead of reading an empty
    // optional.
    EXPECT_EQ(f.controller->getFullPathForObject(c.object).value_or("none"), QByteArray(c.path));
  }
  EXPECT_FALSE(f.controller->getFullPathForObject(DiagramObject()).has_value());
}
