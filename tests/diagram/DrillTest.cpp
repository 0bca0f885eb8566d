#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "ByteUnits.h"
#include "DiagramFixtures.h"
#include "diagram/DrillPainter.h"
#include "diagram/RDAnimation.h"
#include "diagram/SectorItem.h"

namespace {

DrillPainter::Frame drillFrame(const RingGeometry& geometry, DrillPainter::Mode mode, double t) {
  // A five-ring diagram of 1000 bytes; the drilling folder of 250 bytes on
  // ring 3 from 0.2, with three rings of its own.
  return {geometry, 1000, mode, t, nullptr, 250, 3, 3, 0.2, 0.5f, 1.0f};
}

// The picture of the nested tree's diagram with `folder` as its root.
QImage diagramOf(FolderSystemItem* NestedTree::*folder) {
  NestedTreeFixture f;
  f.show(f.*folder);
  return f.paint();
}

}  // namespace

TEST(DrillAnimation, DrillingInRunsItsFramesAndMakesTheFolderTheRoot) {
  NestedTreeFixture f;
  f.pointAt(f.d);
  const QImage before = f.paint();
  f.controller->startDrillInAnimation(f.a, 1, 0.0);
  ASSERT_TRUE(f.controller->isRDAnimating());
  EXPECT_TRUE(f.controller->isDrillAnimating());
  EXPECT_FALSE(f.pointed());

  // The first frame is the diagram it leaves, a's sectors where they were;
  // the last one the diagram it reaches.
  f.frame(0.0f);
  const QImage first = f.paint();
  EXPECT_LT(differingPixels(before, first), kDrillFrameSlack);
  f.frame(0.5f);
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan");
  const QImage midway = f.paint();
  EXPECT_NE(midway.pixel(static_cast<int>(f.side() / 2), static_cast<int>(f.side() / 2)), 0u);
  EXPECT_GT(differingPixels(first, midway), kDrillFrameSlack) << "the sectors move";
  f.frame(0.999f);
  const QImage last = f.paint();
  EXPECT_LT(differingPixels(last, diagramOf(&NestedTree::a)), kDrillFrameSlack);

  f.frame(1.0f);
  EXPECT_FALSE(f.controller->isRDAnimating());
  EXPECT_FALSE(f.controller->isDrillAnimating());
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan/a");
}

TEST(DrillAnimation, ANewAnimationFirstFinishesTheRunningOne) {
  NestedTreeFixture f;
  f.controller->startDrillInAnimation(f.a, 1, 0.0);
  f.frame(0.3f);
  // Back out to /scan while still drilling in: a becomes the root first, so
  // the way out starts from its diagram.
  f.controller->startDrillOutAnimation(f.top);
  EXPECT_TRUE(f.controller->isDrillAnimating());
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan");
  f.frame(0.0f);
  EXPECT_LT(differingPixels(f.paint(), diagramOf(&NestedTree::a)), kDrillFrameSlack);
  f.frame(1.0f);
  EXPECT_FALSE(f.controller->isDrillAnimating());
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan");
}

TEST(DrillAnimation, DrillingOutFromADeeperFolderStartsAtItsSector) {
  NestedTreeFixture f;
  f.show(f.b);
  f.controller->startDrillOutAnimation(f.top);
  EXPECT_TRUE(f.controller->isDrillAnimating());
  f.frame(0.0f);
  EXPECT_LT(differingPixels(f.paint(), diagramOf(&NestedTree::b)), kDrillFrameSlack) << "b's diagram first";
  f.frame(0.5f);
  f.paint();
  // Then b's sectors shrink into its sector on ring 2 of /scan.
  f.frame(0.999f);
  EXPECT_LT(differingPixels(f.paint(), diagramOf(&NestedTree::top)), kDrillFrameSlack) << "/scan's diagram last";
  f.frame(1.0f);
  EXPECT_FALSE(f.controller->isRDAnimating());
}

TEST(DrillAnimation, AFolderThatIsNoAncestorBecomesTheRootAtOnce) {
  NestedTreeFixture f;
  f.show(f.a);
  TreeFixture other;
  FolderSystemItem* elsewhere = other.rootWithFiles("/elsewhere", {{"x", 10}});
  f.controller->startDrillOutAnimation(elsewhere);
  EXPECT_FALSE(f.controller->isRDAnimating());
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/elsewhere");
}

TEST(DrillAnimation, ThePathBarDrillsOutToTheAncestorWithThatPath) {
  NestedTreeFixture f;
  f.show(f.b);
  f.controller->onPathComponentPressedWithUrl(QUrl::fromLocalFile("/scan/nowhere"));
  EXPECT_FALSE(f.controller->isRDAnimating());
  f.controller->onPathComponentPressedWithUrl(QUrl::fromLocalFile("/scan/a"));
  EXPECT_TRUE(f.controller->isDrillAnimating());
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan/a");
  f.frame(0.999f);
  EXPECT_LT(differingPixels(f.paint(), diagramOf(&NestedTree::a)), kDrillFrameSlack);
}

TEST(DrillSectors, StartsSpansAndRadiiMoveBetweenTheTwoDiagrams) {
  RingGeometry geometry;
  geometry.setFrame(QPointF(200, 200), 100.0f);
  geometry.setSubLevels(5);
  using Mode = DrillPainter::Mode;
  constexpr double R = 100.0;
  const auto larger = [](int column) { return R * RingGeometry::tableValue(5, column); };
  const auto own = [](int column) { return R * RingGeometry::tableValue(3, column); };
  struct Case {
    Mode mode;
    double t;
    int level;
    double start, delta;
    double wantStart, wantDelta, wantOuter;
  };
  // k = 250 / 1000 = 0.25.
  const Case cases[] = {
      // Drilling in: ring 1 of the folder starts on ring 4 of the old diagram
      // and ends on its own ring 1, stretched by 1/k from a0.
      {Mode::drillIn, 0.0, 1, 0.25, 0.1, 0.25, 0.1, larger(4)},
      {Mode::drillIn, 1.0, 1, 0.25, 0.1, 0.2, 0.4, own(1)},
      {Mode::drillIn, 0.5, 1, 0.25, 0.1, 0.225, 0.25, (larger(4) + own(1)) / 2},
      // Deeper than the old diagram: a sliver on the outer circle at first.
      {Mode::drillIn, 0.0, 3, 0.2, 0.2, 0.2, 0.2, larger(5)},
      // Drilling out: the reverse, into the sector from a0.
      {Mode::drillOut, 0.0, 1, 0.5, 0.4, 0.5, 0.4, own(1)},
      {Mode::drillOut, 1.0, 1, 0.5, 0.4, 0.325, 0.1, larger(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " t=" << c.t << " ring " << c.level);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    DrillPainter drill(painter, drillFrame(geometry, c.mode, c.t));
    QPainterPath path;
    double start = -1, delta = -1;
    ASSERT_TRUE(drill.FillDrillingSectorPath(path, c.level, c.start, c.delta, &start, &delta,
                                             SectorColorFlag::ordinary));
    EXPECT_NEAR(start, c.wantStart, 1e-9);
    EXPECT_NEAR(delta, c.wantDelta, 1e-9);
    double farthest = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
      farthest = std::max(farthest, QLineF(QPointF(200, 200), QPointF(path.elementAt(i))).length());
    }
    EXPECT_NEAR(farthest, c.wantOuter, 0.01);
  }
}

TEST(DrillSectors, RingsBeyondTheFoldersOwnAndArcsUnderThreePointsAreNotDrawn) {
  RingGeometry geometry;
  geometry.setFrame(QPointF(200, 200), 100.0f);
  geometry.setSubLevels(5);
  QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  DrillPainter drill(painter, drillFrame(geometry, DrillPainter::Mode::drillIn, 1.0));
  QPainterPath path;
  EXPECT_FALSE(drill.FillDrillingSectorPath(path, 4, 0.2, 0.1, nullptr, nullptr, SectorColorFlag::ordinary));
  // 0.001 of the old turn is 0.004 of the new one: about 1.3 points on ring 1.
  EXPECT_FALSE(drill.FillDrillingSectorPath(path, 1, 0.2, 0.001, nullptr, nullptr, SectorColorFlag::ordinary));
  // The aggregate is drawn down to a device pixel: 1.3 points is, 0.26 is not.
  EXPECT_TRUE(drill.FillDrillingSectorPath(path, 1, 0.2, 0.001, nullptr, nullptr, SectorColorFlag::smallItems));
  EXPECT_FALSE(drill.FillDrillingSectorPath(path, 1, 0.2, 0.0002, nullptr, nullptr, SectorColorFlag::smallItems));
  DrillPainter::Frame empty = drillFrame(geometry, DrillPainter::Mode::drillIn, 0.5);
  empty.totalSize = 0;
  EXPECT_FALSE(DrillPainter(painter, empty).FillDrillingSectorPath(path, 1, 0.2, 0.1, nullptr, nullptr, SectorColorFlag::ordinary));
}

// A painter draws one frame's sectors through one path: a sector outside
// the clip must draw nothing, not the sector before it in its own colour.
TEST(DrillSectors, ASectorOutsideTheClipLeavesTheSectorBeforeItAsDrawn) {
  RingGeometry geometry;
  geometry.setFrame(QPointF(200, 200), 100.0f);
  geometry.setSubLevels(5);
  const auto paint = [&](bool withHiddenSector) {
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The right half of the diagram, which holds the first half of the
    // turn; drilled in, the folder's 0.2 to 0.45 fills the whole turn.
    painter.setClipRect(QRectF(205, 0, 195, 400));
    DrillPainter drill(painter, drillFrame(geometry, DrillPainter::Mode::drillIn, 1.0));
    // From 0.1 to 0.3 of the turn, then from 0.6 to 0.8.
    EXPECT_TRUE(drill.DrawDrillingItemWithSubLevel(1, 0.225, 0.05, 0.2, 1.0, 1.0, SectorColorFlag::ordinary));
    if (withHiddenSector) {
      EXPECT_TRUE(drill.DrawDrillingItemWithSubLevel(1, 0.35, 0.05, 0.0, 0.0, 0.0, SectorColorFlag::collected));
    }
    painter.end();
    return image;
  };
  const QImage alone = paint(false);
  EXPECT_NE(alone, QImage(400, 400, QImage::Format_ARGB32_Premultiplied)) << "the first sector is drawn";
  EXPECT_EQ(paint(true), alone);
}

TEST(FreeSectorAnimation, ShrinksTheUsedTurnToTheOccupiedShareAndBack) {
  DiagramFixture f;
  TreeFixture t;
  // Large enough that a turn of whole bytes gives the shares to a millionth.
  VolumeSystemItem* volume = t.volume(1000 * GB, 600 * GB);
  FileSystemItem* file = t.file(volume, "f", 400 * GB);
  TreeFixture::finish(volume);
  f.show(volume);
  ASSERT_DOUBLE_EQ(f.freeSectorStart(), 1.0);
  f.controller->setDrawFreeSector();
  f.frame(0.0f);
  EXPECT_DOUBLE_EQ(f.freeSectorStart(), 1.0);
  f.frame(1.0f);
  EXPECT_FALSE(f.controller->isRDAnimating());
  EXPECT_NEAR(f.freeSectorStart(), 0.4, 1e-6);
  EXPECT_EQ(f.itemAt(1, 0.399), file) << "the turn stands for the capacity";

  f.controller->setDrawFreeSector();
  f.frame(0.5f);
  const double eased = f.animation.lock()->currentValue();
  EXPECT_NEAR(f.freeSectorStart(), 0.4 + eased * 0.6, 1e-6);
  f.frame(1.0f);
  EXPECT_DOUBLE_EQ(f.freeSectorStart(), 1.0);
  EXPECT_EQ(f.itemAt(1, 0.999), file) << "the turn stands for the occupied space";
}
