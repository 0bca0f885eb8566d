/*
 * Checks the outline that makeRoundedRectPath builds by asking which points lie inside it, where
 * it starts and ends, and what it does with radii that are too large. The radii run clockwise from
 * the upper left corner, with y growing downwards as in Qt.
 */
#include "uikit/RoundedRectPath.h"

#include <gtest/gtest.h>

TEST(RoundedRectPath, EachRadiusRoundsItsOwnCorner) {
  const QRectF rect(10, 20, 100, 60);
  // Just inside each corner, in the order of the radii.
  const QPointF corners[] = {{11, 21}, {109, 21}, {109, 79}, {11, 79}};
  for (int rounded = 0; rounded < 4; ++rounded) {
    double radii[4] = {0, 0, 0, 0};
    // The probe lies 11 from the arc's centre both ways, a distance of about 15.6, so a radius of
    // 12 cuts it off.
    radii[rounded] = 12;
    const QPainterPath path = makeRoundedRectPath(rect, radii[0], radii[1], radii[2], radii[3]);
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_EQ(path.contains(corners[corner]), corner != rounded) << "radius " << rounded << ", corner " << corner;
    }
    EXPECT_TRUE(path.contains(rect.center()));
    EXPECT_EQ(path.boundingRect(), rect);
  }
}

TEST(RoundedRectPath, StartsAtTheLowerLeftCornerAndStaysOpen) {
  const QPainterPath path = makeRoundedRectPath(QRectF(0, 0, 40, 30), 5, 5, 5, 5);
  EXPECT_EQ(path.elementAt(0), QPointF(0, 30));
  EXPECT_EQ(path.currentPosition(), QPointF(0, 25)) << "ends where the last arc meets the left edge";
  EXPECT_TRUE(path.contains(QPointF(5, 15)));
  EXPECT_FALSE(path.contains(QPointF(0.5, 29.5)));
}

TEST(RoundedRectPath, RadiiAreCappedAtHalfTheShorterSideAndEmptyRectsGiveNothing) {
  const QPainterPath path = makeRoundedRectPath(QRectF(0, 0, 100, 20), 50, 50, 50, 50);
  EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 20));
  // The radius of 50 is capped at 20 / 2 = 10, so the top edge is straight from x = 10 to 90.
  EXPECT_TRUE(path.contains(QPointF(50, 0.5))) << "the straight top edge survives";
  EXPECT_FALSE(path.contains(QPointF(1, 1)));
  EXPECT_TRUE(makeRoundedRectPath(QRectF(0, 0, 0, 20), 3, 3, 3, 3).isEmpty());
}
