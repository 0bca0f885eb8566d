/*
 * Checks how RingGeometry turns a frame and a ring count into radii, and how it converts between
 * points, fractions of a turn and ring numbers. The tests place a frame, add a ring count where
 * rings matter, and compare rows of inputs with expected results. Points and fractions are
 * converted in both directions, so a change to one conversion shows up against the other. The
 * start angle is static and outlives each geometry object, so a test that turns it has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DiagramFixtures.h"
#include "diagram/RingGeometry.h"

namespace {

constexpr double kTolerance = 1e-4;

// Restores 12 o'clock after a test that turns the diagram.
struct StartDirectionScope {
  ~StartDirectionScope() { RingGeometry::setStartAngle(std::numbers::pi / 2.0); }
};

}  // namespace

TEST(RingGeometry, FrameIsCentredWithRadiusFromTheShorterSide) {
  // The radius is 0.95 of half the shorter side, 300 / 2 * 0.95 = 142.5, whichever side that is.
  // The centre includes the rectangle's offset: 10 + 300 / 2 = 160.
  struct Case {
    QRectF bounds;
    QPointF center;
    float radius;
  } cases[] = {
      {{0, 0, 400, 300}, {200, 150}, 142.5f},
      {{0, 0, 300, 300}, {150, 150}, 142.5f},
      {{10, 20, 300, 500}, {160, 270}, 142.5f},
      {{0, 0, 0, 0}, {0, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    RingGeometry geometry;
    geometry.initRadialParameters(c.bounds);
    EXPECT_EQ(geometry.center(), c.center) << c.bounds.width() << "x" << c.bounds.height();
    EXPECT_FLOAT_EQ(geometry.fullRadius(), c.radius);
  }
}

TEST(RingGeometry, RadiiPerRingCount) {
  // Outer radius of each ring (column 0 is the root disc) for R = 100.
  const std::vector<std::vector<float>> expected = {
      {50, 100},
      {50, 100},
      {50, 80, 100},
      {50, 70, 87, 100},
      {40, 60, 76, 89, 100},
      {40, 55, 68, 80, 91, 100},
      {35, 50, 62, 73, 83, 92, 100},
      {35, 49, 60, 70, 79, 87, 94, 100},
  };
  RingGeometry geometry;
  geometry.setFrame(QPointF(100, 100), 100.0f);
  for (int rings = 0; rings < static_cast<int>(expected.size()); ++rings) {
    geometry.setSubLevels(rings);
    for (int column = 0; column < static_cast<int>(expected[rings].size()); ++column) {
      EXPECT_NEAR(geometry.radiusAt(column), expected[rings][column], kTolerance) << rings << " rings, column " << column;
    }
    // One column past the outermost ring gives 0. Zero sub-levels still fill two columns, like one
    // sub-level, so for both the first 0 is at column 2.
    EXPECT_EQ(geometry.radiusAt(static_cast<int>(expected[rings].size())), 0.0f) << rings;
  }
  for (int rings = 8; rings < RingGeometry::kTableSize; ++rings) {
    geometry.setSubLevels(rings);
    for (int column = 0; column < RingGeometry::kTableSize; ++column) EXPECT_EQ(geometry.radiusAt(column), 0.0f);
  }
}

TEST(RingGeometry, AnArcOfThreePointsOnTheRingsOuterEdgeIsDrawn) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root();
  FileSystemItem* quarterPercent = tree.file(root, "a", 1);  // 1/400
  FileSystemItem* halfPercent = tree.file(root, "b", 2);  // 1/200
  RingGeometry geometry;
  geometry.setFrame(QPointF(100, 100), 100.0f);
  geometry.setSubLevels(2);
  // The arc length is 2 * pi * the ring's outer radius * size / total. Size 2 of 400 gives 628.3 /
  // 200 = 3.14 on ring 2, but only 2.51 on ring 1, whose outer radius is 80.
  struct Case {
    const FileSystemItem* item;
    int ring;
    int64_t total;
    bool drawable;
  } cases[] = {
      {quarterPercent, 2, 400, false},  // 1.57 points
      {halfPercent, 2, 400, true},  // 3.14 points
      {halfPercent, 1, 400, false},  // 2.51 points on a ring ending at 0.8 R
      {root, 2, 400, true},  // no parent: always
      {halfPercent, 2, 0, false},  // nothing to divide by
      {halfPercent, 9, 400, false},  // beyond the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geometry.canDrawItem(c.item, c.ring, c.total), c.drawable)
        << c.item->relativePath().constData() << " on ring " << c.ring << " of total " << c.total;
  }
}

TEST(RingGeometry, FractionsRunClockwiseFromTheStartDirection) {
  RingGeometry geometry;
  geometry.setFrame(QPointF(200, 200), 100.0f);
  // Qt's y axis points down: 12 o'clock lies above the centre.
  struct Case {
    QPointF point;
    double k;
  } cases[] = {
      {{200, 100}, 0.0},
      {{300, 200}, 0.25},
      {{200, 300}, 0.5},
      {{100, 200}, 0.75},
      {{300, 100}, 0.125},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(geometry.fractionOfPoint(c.point), c.k, kTolerance) << c.point.x() << "," << c.point.y();
    // pointAt takes its distance in points, not as a share of the radius, and does not stop at the
    // outer ring: (300, 100) lies 141.4 from the centre.
    const QPointF back = geometry.pointAt(std::hypot(c.point.x() - 200, c.point.y() - 200), c.k);
    EXPECT_NEAR(back.x(), c.point.x(), 1e-3);
    EXPECT_NEAR(back.y(), c.point.y(), 1e-3);
  }
  EXPECT_NEAR(geometry.distanceOfPoint({200, 150}), 0.5, kTolerance);
}

TEST(RingGeometry, TurningTheStartDirectionMovesEveryFraction) {
  // The destructor runs on every way out of the test, so later tests find the usual start angle.
  StartDirectionScope restore;
  RingGeometry geometry;
  geometry.setFrame(QPointF(200, 200), 100.0f);
  RingGeometry::setStartAngle(0.0);  // a quarter turn clockwise: 3 o'clock
  EXPECT_DOUBLE_EQ(RingGeometry::startAngleDeg(), 0.0);
  EXPECT_NEAR(geometry.fractionOfPoint({300, 200}), 0.0, kTolerance);
  EXPECT_NEAR(geometry.fractionOfPoint({200, 300}), 0.25, kTolerance);
  // Many turns of dragging still give a fraction within the turn.
  RingGeometry::setStartAngle(-7.5 * std::numbers::pi);
  // -7.5 pi plus four whole turns (8 pi) is pi / 2, so the start is back at 12 o'clock and 9
  // o'clock is again 0.75.
  EXPECT_NEAR(geometry.fractionOfPoint({200, 100}), 0.0, kTolerance);
  EXPECT_NEAR(geometry.fractionOfPoint({100, 200}), 0.75, kTolerance);
}

TEST(RingGeometry, ABoundaryBelongsToTheInnerRing) {
  RingGeometry geometry;
  geometry.setFrame(QPointF(0, 0), 100.0f);
  geometry.setSubLevels(3);  // 0.5, 0.7, 0.87, 1.0
  // A distance equal to a ring's outer radius still counts as that ring; past 1.0 the answer is
  // -1. The float literals matter: 0.7f widened to double is slightly below 0.7, so it is not the
  // same input as 0.7.
  struct Case {
    double distance;
    int ring;
  } cases[] = {{0.0, 0}, {0.5, 0}, {0.5001, 1}, {0.7f, 1}, {0.7001, 2}, {0.87f, 2}, {0.9, 3}, {1.0, 3}, {1.0001, -1}};
  for (const Case& c : cases) EXPECT_EQ(geometry.ringOfDistance(c.distance), c.ring) << c.distance;
}

TEST(RingGeometry, SectorOutlineCoversItsRingAndSpan) {
  RingGeometry geometry;
  geometry.setFrame(QPointF(200, 200), 100.0f);
  geometry.setSubLevels(2);  // ring 1 from 50 to 80, ring 2 from 80 to 100
  const QPainterPath sector = geometry.sectorPath(2, 0.25, 0.25);  // 3 to 6 o'clock
  // The rows vary one coordinate at a time around radius 90 and fraction 0.375, the middle of the
  // sector. Radius 70 falls in ring 1, while 0.2 and 0.55 fall before and after the span from 0.25
  // to 0.5.
  struct Case {
    double radius;
    double k;
    bool inside;
  } cases[] = {
      {90, 0.375, true},
      {90, 0.26, true},
      {90, 0.49, true},
      {90, 0.2, false},
      {90, 0.55, false},
      {70, 0.375, false},
      {99, 0.375, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sector.contains(geometry.pointAt(c.radius, c.k)), c.inside) << c.radius << " at " << c.k;
  }
  const QPainterPath disc = geometry.sectorPath(0, 0.0, 1.0);
  EXPECT_TRUE(disc.contains(QPointF(200, 200)));
  EXPECT_TRUE(disc.contains(geometry.pointAt(49, 0.6)));
  EXPECT_FALSE(disc.contains(geometry.pointAt(51, 0.6)));
  const QPainterPath slice = geometry.sectorPath(0, 0.0, 0.5);  // the right half of the disc
  EXPECT_TRUE(slice.contains(geometry.pointAt(30, 0.25)));
  EXPECT_FALSE(slice.contains(geometry.pointAt(30, 0.75)));
  EXPECT_EQ(geometry.getCircleBoundRect(), QRectF(100, 100, 200, 200));
}
