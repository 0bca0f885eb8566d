/*
 * Checks that the block given to drawWithDisabledFontSmoothing sees a font without subpixel
 * antialiasing, that font and pen come back afterwards, and that a painter with no device gets
 * false.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "uikit/ZVCocoaPackageDrawing.h"

namespace {

bool smoothsFonts(const QPainter& painter) { return !(painter.font().styleStrategy() & QFont::NoSubpixelAntialias); }

TEST(DrawWithDisabledFontSmoothing, TurnsSmoothingOffOnlyForTheBlock) {
  QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  const QPen pen(Qt::red);
  painter.setPen(pen);
  ASSERT_TRUE(smoothsFonts(painter));
  bool smoothedInside = true;
  const bool ran = ZVCocoaPackage::drawWithDisabledFontSmoothing(painter, [&] {
    smoothedInside = smoothsFonts(painter);
    painter.setPen(Qt::blue);
  });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(smoothedInside);
  EXPECT_TRUE(smoothsFonts(painter)) << "smoothing is back as it was";
  EXPECT_EQ(painter.pen(), pen) << "the rest of the state is restored too";
}

TEST(DrawWithDisabledFontSmoothing, WithoutAContextTheBlockNeverRuns) {
  // Default-constructed and not begun on a device, so the painter is inactive; the call has to
  // report that instead of running the block.
  QPainter idle;
  bool ran = false;
  EXPECT_FALSE(ZVCocoaPackage::drawWithDisabledFontSmoothing(idle, [&] { ran = true; }));
  EXPECT_FALSE(ran);
}

}  // namespace
