/*
 * Checks that colour tokens resolve to fixed RGBA values both by enum value and by raw number,
 * that byte counts choose a text colour by threshold, and that the prepared gradients are built
 * from token colours. The token tests send results through expectColor(), which compares 8-bit
 * channels, while the blending test compares fractional channels because its results fall between
 * 8-bit steps. The diagonal drawing test paints into memory images and reads single pixels back,
 * so it needs no window.
 */
#include "appstyle/ColorExtraTokens.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/Gradient.h"
#include "uikit/ColorExtra.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

struct Rgba {
  int red, green, blue, alpha;
};

// Converts to RGB first, so a colour held in another model is compared by the same four channels.
// The checks do not stop the test, so one failure still reports the other channels.
void expectColor(const QColor& color, Rgba expected) {
  const QColor rgb = color.toRgb();
  EXPECT_EQ(rgb.red(), expected.red);
  EXPECT_EQ(rgb.green(), expected.green);
  EXPECT_EQ(rgb.blue(), expected.blue);
  EXPECT_EQ(rgb.alpha(), expected.alpha);
}

// Takes two routes to one value: the token through nsColor() and the raw number through
// ColorExtra::colorForFigmaColor(). Percentages appear as alpha bytes: other_blue60 has 0x99,
// which is 153, or 60 percent of 255.
TEST(FigmaColorTokens, ResolveByTokenAndByRawValueToTheirHexValues) {
  struct Case {
    int raw;
    FigmaColor token;
    const char* asset;
    Rgba rgba;
  };
  const Case cases[] = {
      {0, FigmaColor::blue_1_100percents, "blue_1__100percents_", {0x00, 0x7A, 0xFF, 0xFF}},
      {13, FigmaColor::button_other_stroke_active, "button_other_stroke_active", {0x22, 0xEF, 0xCB, 0x4D}},
      {54, FigmaColor::other_blue60, "other_blue60", {0x00, 0x7A, 0xFF, 0x99}},
      {58, FigmaColor::other_deselect, "other_deselect", {0x02, 0x1A, 0x33, 0x94}},
      {63, FigmaColor::popup_fill_layer0, "popup_fill_layer0", {245, 245, 245, 128}},
      {84, FigmaColor::stroke_3_20percents_layer1, "stroke_3__20percents__layer1", {0, 0, 0, 0x33}},
      {100, FigmaColor::text_caption2_78percents, "text_caption2__78percents_", {0xE1, 0xEB, 0xF5, 0xC7}},
      {102, FigmaColor::text_main_100percents, "text_main__100percents_", {242, 247, 252, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    // Stops at a mismatch, since the checks below would then be about another token than the raw
    // number means.
    ASSERT_EQ(figmaColorFromRawValue(c.raw), c.token);
    EXPECT_EQ(assetName(c.token), c.asset);
    expectColor(nsColor(c.token), c.rgba);
    expectColor(ColorExtra::colorForFigmaColor(c.raw), c.rgba);
  }
}

TEST(FigmaColorTokens, EveryAssignedNumberResolvesAndTheGapsDoNot) {
  int assigned = 0;
  // Goes one number past each end, so both limits are tested as well as the gap.
  for (int raw = -1; raw <= 103; ++raw) {
    SCOPED_TRACE(raw);
    const auto token = figmaColorFromRawValue(raw);
    // Numbers run from 0 to 102, which makes 103, and the gap at 55 to 57 takes three away. That
    // leaves the 100 counted at the end.
    const bool unassigned = raw < 0 || raw > 102 || (raw >= 55 && raw <= 57);
    ASSERT_EQ(token.has_value(), !unassigned);
    if (!token) {
      continue;
    }
    ++assigned;
    EXPECT_EQ(static_cast<int>(*token), raw);
    const QString hex = fallbackHexString(*token);
    // The digits are ordered RRGGBBAA, whereas QColor's own eight-digit names put alpha first.
    // Reading the string in Qt's order would swap the channels, so the first and last pairs are
    // checked separately.
    ASSERT_EQ(hex.size(), 8);
    const QColor color = nsColor(*token);
    ASSERT_TRUE(color.isValid());
    EXPECT_EQ(color.alpha(), hex.right(2).toInt(nullptr, 16)) << "alpha is the last digit pair";
    EXPECT_EQ(color.red(), hex.left(2).toInt(nullptr, 16));
  }
  EXPECT_EQ(assigned, 100);
}

TEST(FigmaColorTokens, UnknownRawValueGivesATransparentColourInsteadOfEndingTheProgram) {
  for (int raw : {-1, 55, 56, 57, 103}) {
    SCOPED_TRACE(raw);
    const QColor color = ColorExtra::colorForFigmaColor(raw);
    // Checks alpha alone, because a fully transparent colour paints nothing whatever its other
    // channels hold.
    EXPECT_EQ(color.alpha(), 0);
  }
}

TEST(FigmaColorTokens, SizeTextColourFollowsTheByteThresholds) {
  // Each threshold appears as the last count below it and the first count on it, so the lower
  // bound belongs to the higher band: 9,999,999 is still caption coloured and 10,000,000 is green.
  // Units are decimal, and negative counts fall in the lowest band.
  const std::pair<qint64, FigmaColor> cases[] = {
      {-5, FigmaColor::text_caption1_92percents},
      {0, FigmaColor::text_caption1_92percents},
      {9'999'999, FigmaColor::text_caption1_92percents},
      {10'000'000, FigmaColor::text_8_green_96percents},
      {49'999'999, FigmaColor::text_8_green_96percents},
      {50'000'000, FigmaColor::text_7_yellow_96percents},
      {499'999'999, FigmaColor::text_7_yellow_96percents},
      {500'000'000, FigmaColor::text_6_orange_96percents},
      {999'999'999, FigmaColor::text_6_orange_96percents},
      {1'000'000'000, FigmaColor::text_5_red_96percents},
      {9'999'999'999, FigmaColor::text_5_red_96percents},
      {10'000'000'000, FigmaColor::text_4_dark_red},
      {std::numeric_limits<qint64>::max(), FigmaColor::text_4_dark_red},
      {std::numeric_limits<qint64>::min(), FigmaColor::text_caption1_92percents},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(sizeTextColor(bytes), expected) << bytes;
  }
  // Pins the raw numbers too, since callers can also ask for a colour by number.
  EXPECT_EQ(static_cast<int>(sizeTextColor(10'000'000)), 96);
  EXPECT_EQ(static_cast<int>(sizeTextColor(10'000'000'000)), 92);
}

TEST(FixedColors, SelectionFillsAreBlendedAFifthTowardsTheWindowBackground) {
  const QColor background = ColorExtra::mainWindowBackground();
  const struct {
    const char* name;
    QColor blended;
    QColor plain;
  } pairs[] = {
      {"leftPanelSelection", ColorExtra::leftPanelSelectionColor(), ColorExtra::leftPanelSelectionEmphasizedColor()},
      {"rowSelection", ColorExtra::rowSelectionColor(), ColorExtra::rowSelectionEmphasizedColor()},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.name);
    EXPECT_NE(pair.blended, pair.plain);
    // QColor keeps 16 bits a channel, a step of about 0.000015, so 1e-4 allows for rounding but
    // not for a wrong share.
    EXPECT_NEAR(pair.blended.redF(), pair.plain.redF() * 0.8 + background.redF() * 0.2, 1e-4);
    EXPECT_NEAR(pair.blended.greenF(), pair.plain.greenF() * 0.8 + background.greenF() * 0.2, 1e-4);
    EXPECT_NEAR(pair.blended.blueF(), pair.plain.blueF() * 0.8 + background.blueF() * 0.2, 1e-4);
    EXPECT_DOUBLE_EQ(pair.blended.alphaF(), 1.0);
  }
  // 62, 73, 105 a fifth of the way to 29, 34, 53.
  EXPECT_NEAR(ColorExtra::leftPanelSelectionColor().redF() * 255, 55.4, 0.01);
  // Blue is 105 * 0.8 + 53 * 0.2 = 94.6. The integer blue() would lose the fraction, hence the
  // scaled blueF().
  EXPECT_NEAR(ColorExtra::leftPanelSelectionColor().blueF() * 255, 94.6, 0.01);
}

TEST(PreparedGradients, TwoStopGradientsStartAtTheirFirstLocationAndThreeStopOnesAtZero) {
  struct Case {
    const char* name;
    Gradient gradient;
    std::vector<int> raws;
    std::vector<float> locations;
  };
  const Case cases[] = {
      {"fillLayer2", Gradient::fillLayer2Gradient(), {26, 27, 28}, {0, 0.5276513f, 1}},
      {"gradient2", Gradient::gradient2(), {33, 34}, {0.6927083f, 1}},
      {"dropArea", Gradient::dropAreaGradient(), {41, 42, 43}, {0, 0.5137444f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QGradientStops& stops = c.gradient.stops();
    ASSERT_EQ(stops.size(), static_cast<qsizetype>(c.raws.size()));
    for (size_t i = 0; i < c.raws.size(); ++i) {
      // The expected location is a float widened to double, so exact equality holds only if the
      // gradient's stop was widened from the same float. A double literal such as 0.6927083 would
      // differ in its last bits.
      EXPECT_EQ(stops[i].first, static_cast<double>(c.locations[i]));
      EXPECT_EQ(stops[i].second, nsColor(*figmaColorFromRawValue(c.raws[i])));
    }
  }
}

// The QImage constructor leaves its pixels uninitialised, so the fill is needed before images can
// be compared.
QImage blankImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}

// The angle is minus the arctangent of height over width, in degrees: 300 by 100 gives -atan(1/3),
// about -18.43. A height of zero or less gives no angle, and then nothing is drawn.
TEST(PreparedGradients, DrawDiagonallyRunsCornerToCornerAndSkipsFlatRects) {
  const Gradient redToBlue({{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}});

  const std::pair<QRectF, std::optional<qreal>> angles[] = {
      {QRectF(0, 0, 100, 100), -45.0},
      {QRectF(0, 0, 100, 0), std::nullopt},
      {QRectF(0, 0, 100, -3), std::nullopt},
      {QRectF(0, 0, 300, 100), -18.434948822922},
  };
  for (const auto& [rect, angle] : angles) {
    const auto actual = Gradient::diagonalAngle(rect);
    ASSERT_EQ(actual.has_value(), angle.has_value());
    if (angle) {
      EXPECT_NEAR(*actual, *angle, 1e-9);
    }
  }

  QImage square = blankImage(100, 100);
  {
    // The inner block ends the painter before the pixels are read below.
    QPainter painter(&square);
    redToBlue.drawDiagonally(painter, QRectF(0, 0, 100, 100));
  }
  const QColor topLeft = square.pixelColor(0, 0);
  const QColor bottomRight = square.pixelColor(99, 99);
  const QColor topRight = square.pixelColor(99, 0);
  // Pixels are sampled at their centres, half a pixel in from the corner, so the end colours are
  // nearly but not exactly pure.
  EXPECT_GT(topLeft.red(), 245);
  EXPECT_LT(topLeft.blue(), 10);
  EXPECT_GT(bottomRight.blue(), 245);
  EXPECT_LT(bottomRight.red(), 10);
  // On a square the other two corners lie halfway along the diagonal, where each channel is near
  // 255 / 2.
  EXPECT_NEAR(topRight.red(), 128, 6);
  EXPECT_NEAR(topRight.blue(), 128, 6);
  const QColor bottomLeft = square.pixelColor(0, 99);
  EXPECT_NEAR(bottomLeft.red(), topRight.red(), 2);
  EXPECT_NEAR(bottomLeft.blue(), topRight.blue(), 2);

  QImage flat = blankImage(100, 10);
  {
    QPainter painter(&flat);
    redToBlue.drawDiagonally(painter, QRectF(0, 5, 100, 0));
  }
  EXPECT_EQ(flat, blankImage(100, 10));
}

}  // namespace
