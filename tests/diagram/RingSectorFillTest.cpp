/*
 * Compares the ring sectors RingSectorFill paints with those Qt paints from an equivalent path,
 * and checks when it refuses to paint. Each comparison draws into blank images of the same size
 * and ground, then reads the pixels back after the painters have ended. A true answer from fill
 * means the sector has been dealt with; false means the image is untouched and the caller has to
 * draw the shape another way. The refusal tests therefore check both the answer and the unchanged
 * image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "diagram/RingSectorFill.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct SectorCase {
  const char* what;
  double inner, outer;  // radii
  // The end angle is the start minus the sweep. From 0.3 with a sweep of 0.5 the sector ends at
  // -0.2, so even this narrow one crosses three o'clock.
  double fromDegrees, sweepDegrees;  // clockwise from `from`, counter-clockwise from three o'clock
  QColor color;
};

const SectorCase kCases[] = {
    {"a quarter of a ring", 60, 110, 80, 90, QColor(200, 40, 90)},
    {"a narrow sector near the top", 80, 120, 91, 0.4, QColor(20, 160, 240)},
    {"a narrow sector near three o'clock", 80, 120, 0.3, 0.5, QColor(20, 160, 240)},
    {"a narrow sector on the diagonal", 80, 120, 225.2, 0.7, QColor(250, 200, 10)},
    {"a sector across three o'clock", 40, 70, 10, 20, QColor(90, 220, 120)},
    {"more than half a turn", 50, 90, 120, 250, QColor(130, 60, 230)},
    {"the whole ring", 50, 90, 90, 360, QColor(240, 120, 30)},
    {"a translucent sector", 60, 110, 300, 75, QColor(30, 80, 200, 128)},
    {"a ring thinner than a pixel", 100, 100.6, 45, 60, QColor(10, 10, 10)},
};

// Builds the reference outline. Qt counts positive sweeps counter-clockwise, so the outer arc
// takes the negated sweep and the inner arc runs back with the positive one: for 80 and 90
// degrees, 80 to -10 outside, then -10 to 80 inside. arcTo adds the first straight edge and
// closeSubpath the second.
QPainterPath sectorPath(QPointF center, const SectorCase& c) {
  const QRectF outer(center.x() - c.outer, center.y() - c.outer, 2 * c.outer, 2 * c.outer);
  const QRectF inner(center.x() - c.inner, center.y() - c.inner, 2 * c.inner, 2 * c.inner);
  QPainterPath path;
  // A full turn has no straight edges, so two ellipses are used; the path's default odd-even rule
  // leaves the inner one empty.
  if (c.sweepDegrees >= 360.0) {
    path.addEllipse(outer);
    path.addEllipse(inner);
    return path;
  }
  path.arcMoveTo(outer, c.fromDegrees);
  path.arcTo(outer, c.fromDegrees, -c.sweepDegrees);
  path.arcTo(inner, c.fromDegrees - c.sweepDegrees, c.sweepDegrees);
  path.closeSubpath();
  return path;
}

// The side is in logical units: 200 at ratio 2 makes 400 by 400 pixels, while painters on the
// image keep using coordinates up to 200.
QImage blank(int side, double ratio, QColor background = Qt::transparent) {
  QImage image(static_cast<int>(side * ratio), static_cast<int>(side * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  return image;
}

bool fillOurs(QImage& image, QPointF center, const SectorCase& c) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The antialiasing hint is set before the fill is built, because a painter without it is
  // declined. The painter ends with this function, so the caller can read the pixels.
  RingSectorFill fill(painter);
  return fill.fill(center, c.inner, c.outer, c.fromDegrees * kDegree, c.sweepDegrees * kDegree, c.color);
}

void fillQt(QImage& image, QPointF center, const SectorCase& c) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(sectorPath(center, c), c.color);
}

// The largest difference over the four channels, so an error in one channel is not averaged away
// by the other three.
int channelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

// What it draws is what Qt's rasteriser draws: the same pixels inside,
// the same area in all, and edges within a few steps of the same shade;
// at the window's scale and at twice it, on a clear and on a coloured
// ground.
TEST(RingSectorFill, DrawsWhatQtDrawsForTheSameSector) {
  for (const double ratio : {1.0, 2.0}) {
    for (const QColor ground : {QColor(Qt::transparent), QColor(255, 255, 255)}) {
      for (const SectorCase& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(ratio) + (ground.alpha() ? " on white" : " on clear"));
        // The fractional centre puts the edges across pixels at both ratios, which exercises
        // partial coverage. With the largest radius of 120 the ring still fits: 130.3 + 120 =
        // 250.3 of 260.
        const QPointF center(130.3, 129.6);
        QImage ours = blank(260, ratio, ground);
        QImage theirs = blank(260, ratio, ground);
        ASSERT_TRUE(fillOurs(ours, center, c));
        fillQt(theirs, center, c);
        int largest = 0;
        // Coverage adds up how far red and alpha have moved from the ground. On white the alpha
        // stays 255, so only red contributes; on the clear ground both do.
        long long ourCoverage = 0, theirCoverage = 0;
        for (int y = 0; y < ours.height(); ++y) {
          const auto* mine = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
          const auto* qt = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
          for (int x = 0; x < ours.width(); ++x) {
            largest = std::max(largest, channelDifference(mine[x], qt[x]));
            ourCoverage += std::abs(qRed(mine[x]) - ground.red()) + std::abs(qAlpha(mine[x]) - ground.alpha());
            theirCoverage += std::abs(qRed(qt[x]) - ground.red()) + std::abs(qAlpha(qt[x]) - ground.alpha());
          }
        }
        EXPECT_LE(largest, 44) << "an edge pixel far from Qt's shade";
        // The allowance is 1.5 percent plus a fixed 100, so a sum of 10000 may differ by 250. The
        // fixed part keeps sectors with tiny sums from failing on rounding alone.
        EXPECT_NEAR(static_cast<double>(ourCoverage), static_cast<double>(theirCoverage), 0.015 * theirCoverage + 100)
            << "a different area";
      }
    }
  }
}

// A pixel well inside gets the colour; the hole, the outside and the part
// of the ring the sweep does not reach stay as they were.
TEST(RingSectorFill, ColoursTheSectorAndLeavesTheRestAsItWas) {
  const QPointF center(100, 100);
  // The sweep ends at 90 - 270 = -180 degrees, which is nine o'clock. Pixel (57, 57) is about 61
  // from the centre, between the radii 40 and 80, so only its angle keeps it white.
  const SectorCase reflex{"", 40, 80, 90, 270, QColor(10, 200, 30)};
  QImage image = blank(200, 1.0, QColor(255, 255, 255));
  ASSERT_TRUE(fillOurs(image, center, reflex));
  // Clockwise from twelve o'clock for three quarters: all but the top left.
  EXPECT_EQ(image.pixel(160, 100), qRgb(10, 200, 30)) << "three o'clock";
  EXPECT_EQ(image.pixel(100, 160), qRgb(10, 200, 30)) << "six o'clock";
  // This pixel covers y from 100 to 101, directly below the sector's last edge at y = 100, so it
  // must have the full colour.
  EXPECT_EQ(image.pixel(40, 100), qRgb(10, 200, 30)) << "nine o'clock";
  EXPECT_EQ(image.pixel(57, 57), qRgb(255, 255, 255)) << "the quarter the sweep leaves out";
  EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 255)) << "the hole";
  EXPECT_EQ(image.pixel(100, 195), qRgb(255, 255, 255)) << "outside";
}

// A clip rectangle, as a band or a partial repaint sets, keeps what is
// outside it and gives inside the pixels a whole paint gives.
TEST(RingSectorFill, AClipRectangleKeepsOutsideAndMatchesTheWholePaintInside) {
  const QPointF center(100.5, 99.25);
  // The colour is translucent, so a pixel blended twice would differ from the whole paint.
  const SectorCase sector{"", 30, 90, 170, 200, QColor(200, 100, 50, 200)};
  QImage whole = blank(200, 2.0, QColor(0, 0, 60));
  ASSERT_TRUE(fillOurs(whole, center, sector));
  QImage clipped = blank(200, 2.0, QColor(0, 0, 60));
  {
    QPainter painter(&clipped);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(20, 50.5, 150, 60));  // device rows 101 to 220
    RingSectorFill fill(painter);
    ASSERT_TRUE(fill.fill(center, sector.inner, sector.outer, sector.fromDegrees * kDegree,
                          sector.sweepDegrees * kDegree, sector.color));
  }
  const QImage untouched = blank(200, 2.0, QColor(0, 0, 60));
  // The clip in device pixels at ratio 2: x from 20 * 2 = 40, 300 columns wide, and y from 50.5 *
  // 2 = 101, 120 rows high.
  const QRect inside(40, 101, 300, 120);
  int wrong = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      const QImage& expected = inside.contains(x, y) ? whole : untouched;
      if (clipped.pixel(x, y) != expected.pixel(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Painters it cannot serve are left to Qt: nothing drawn, false answered.
TEST(RingSectorFill, DeclinesPaintersItCannotServe) {
  const SectorCase sector{"", 30, 60, 90, 90, QColor(200, 0, 0)};
  struct Case {
    const char* what;
    QImage::Format format;
    void (*setUp)(QPainter&);
  } cases[] = {
      {"no antialiasing", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }},
      {"half opacity", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.setOpacity(0.5); }},
      {"a rotation", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.rotate(10); }},
      {"another composition", QImage::Format_ARGB32_Premultiplied,
       [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
      {"a round clip", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) {
         QPainterPath round;
         round.addEllipse(QRectF(10, 10, 100, 100));
         p.setClipPath(round);
       }},
      {"an image without alpha", QImage::Format_RGB32, [](QPainter&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage image(120, 120, c.format);
    image.fill(Qt::white);
    // The copy shares its pixels with the image until painting starts; Qt then separates them, so
    // this one keeps the white ground.
    const QImage before = image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each setup changes one thing on a painter that already has antialiasing, so the refusal
    // comes from that change. The last row changes nothing: there the image format alone is the
    // reason.
    c.setUp(painter);
    RingSectorFill fill(painter);
    EXPECT_FALSE(fill.serves());
    EXPECT_FALSE(fill.fill(QPointF(60, 60), sector.inner, sector.outer, sector.fromDegrees * kDegree,
                           sector.sweepDegrees * kDegree, sector.color));
    painter.end();
    EXPECT_EQ(image, before);
  }
}

// A shape it cannot place, far outside or not a number, is left to Qt.
TEST(RingSectorFill, LeavesShapesOutOfReachToQt) {
  QImage image = blank(100, 1.0, QColor(255, 255, 255));
  const QImage before = image;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  RingSectorFill fill(painter);
  const QColor red(200, 0, 0);
  EXPECT_FALSE(fill.fill(QPointF(qQNaN(), 50), 10, 20, 0, 1, red));
  EXPECT_FALSE(fill.fill(QPointF(50, 50), 10, 1e12, 0, 1, red));
  EXPECT_FALSE(fill.fill(QPointF(50, 50), 10, 20, qInf(), 1, red));
  // An empty sweep answers true although no pixel changes, which sets it apart from the shapes
  // above that are out of reach. The comparison at the end covers all four calls.
  EXPECT_TRUE(fill.fill(QPointF(50, 50), 10, 20, 0, 0, red)) << "an empty sweep is drawn, as nothing";
  painter.end();
  EXPECT_EQ(image, before);
}
