/*
 * Checks the measuring functions against Qt's font metrics and against each other, for strings
 * with a font, strings with attributes and attributed strings. It covers empty input, single
 * lines, wrapping, the height limit and mixed fonts. Comparisons with the font metrics allow a
 * pixel of difference; where two measurements must agree, they allow at most 0.01.
 */
#include "uikit/GeometricsTextMeasuring.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

namespace {

// A size in pixels does not depend on the screen's resolution. If the family is not installed Qt
// substitutes another, and the expected values follow, as they come from the same font.
QFont testFont(int pixelSize = 20) {
  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(pixelSize);
  return font;
}

double lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

TEST(GeometricsMeasuring, EmptyTextOrNoFontGivesZero) {
  const AttributedString empty;
  EXPECT_EQ(Geometrics::sizeForWidth(empty, 100, 100), QSizeF(0, 0));
  EXPECT_EQ(Geometrics::heightForWidth(empty, 100), 0.0f);
  EXPECT_EQ(Geometrics::widthForHeight(empty, 100), 0.0f);
  EXPECT_EQ(Geometrics::sizeForWidth(QString(), 100, 100, std::optional<QFont>(testFont())), QSizeF(0, 0));
  EXPECT_EQ(Geometrics::sizeForWidth(QString(), 100, 100, QTextCharFormat()), QSizeF(0, 0));
  EXPECT_EQ(Geometrics::sizeForWidth(QStringLiteral("text"), 100, 100, std::nullopt), QSizeF(0, 0));
  EXPECT_EQ(Geometrics::widthForHeight(QStringLiteral("text"), 100, std::nullopt), 0.0f);
}

TEST(GeometricsMeasuring, OneLineMeasuresLikeTheFont) {
  const QFont font = testFont();
  const QString text = QStringLiteral("Hello world");
  const float width = Geometrics::widthForHeight(text, 100, font);
  EXPECT_NEAR(width, QFontMetricsF(font).horizontalAdvance(text), 1.0);
  EXPECT_NEAR(Geometrics::heightForWidth(text, 1000, font), lineHeight(font), 1.0);
}

TEST(GeometricsMeasuring, WrapsToTheWidthAndBreaksLongWords) {
  const QFont font = testFont();
  const QString sentence = QStringLiteral("one two three four five six seven eight nine ten");
  const float oneLineWidth = Geometrics::widthForHeight(sentence, 1000, font);
  // A third of the one-line width needs at least three lines. Breaking between words leaves gaps
  // at the line ends and may need more, so the height has only a lower bound.
  const QSizeF wrapped = Geometrics::sizeForWidth(sentence, oneLineWidth / 3, Geometrics::kUnlimitedLength, font);
  EXPECT_LE(wrapped.width(), oneLineWidth / 3);
  EXPECT_GE(wrapped.height(), 3 * lineHeight(font) - 1);

  const QString longWord = QStringLiteral("Supercalifragilisticexpialidocious");
  // A single word offers no space to break at, so it must be split inside to stay within 60
  // pixels.
  const QSizeF broken = Geometrics::sizeForWidth(longWord, 60, Geometrics::kUnlimitedLength, font);
  EXPECT_LE(broken.width(), 60);
  EXPECT_GE(broken.height(), 2 * lineHeight(font) - 1);
}

TEST(GeometricsMeasuring, LinesBelowTheHeightAreLeftOut) {
  const QFont font = testFont();
  const auto height = [&](const char* text, float boxHeight) {
    // The width of 1000 leaves room for these short words, so only the line breaks in the text
    // start new lines.
    return Geometrics::sizeForWidth(QString::fromUtf8(text), 1000, boxHeight, font).height();
  };
  const double one = height("first", Geometrics::kUnlimitedLength);
  const double two = height("first\nsecond", Geometrics::kUnlimitedLength);
  const double three = height("first\nsecond\nthird", Geometrics::kUnlimitedLength);
  EXPECT_GT(two, 1.9 * one);
  EXPECT_GT(three, two + 0.9 * one);
  EXPECT_DOUBLE_EQ(height("first\nsecond\nthird", static_cast<float>((two + three) / 2)), two);
  // A box lower than one line still measures its first line.
  EXPECT_DOUBLE_EQ(height("first\nsecond\nthird", static_cast<float>(one / 2)), one);
}

TEST(GeometricsMeasuring, StyledTextMeasuresEachRunInItsFont) {
  const QFont small = testFont(12);
  const QFont big = testFont(40);
  QTextCharFormat smallFormat;
  smallFormat.setFont(small);
  QTextCharFormat bigFormat;
  bigFormat.setFont(big);
  const AttributedString plain{QStringLiteral("BIG small"), {{0, 9, smallFormat}}};
  // Each range is a start and a length: 0 to 2 is "BIG", 3 to 8 is " small", so the space is
  // measured in the small font.
  const AttributedString mixed{QStringLiteral("BIG small"), {{0, 3, bigFormat}, {3, 6, smallFormat}}};

  const QSizeF plainSize = Geometrics::sizeForWidth(plain, 1000, 1000);
  EXPECT_NEAR(plainSize.width(), Geometrics::widthForHeight(QStringLiteral("BIG small"), 1000, small), 0.01);
  const QSizeF mixedSize = Geometrics::sizeForWidth(mixed, 1000, 1000);
  EXPECT_NEAR(mixedSize.width(),
              QFontMetricsF(big).horizontalAdvance("BIG") + QFontMetricsF(small).horizontalAdvance(" small"), 1.0);
  // Both runs share one line, which is as high as its tallest font.
  EXPECT_NEAR(mixedSize.height(), lineHeight(big), 1.0);
  EXPECT_NEAR(Geometrics::heightForWidth(mixed, 1000), mixedSize.height(), 0.01);
}

TEST(GeometricsMeasuring, AttributesVariantUsesTheirFont) {
  const QFont font = testFont(30);
  QTextCharFormat attributes;
  attributes.setFont(font);
  const QString text = QStringLiteral("Attributes");
  EXPECT_NEAR(Geometrics::widthForHeight(text, 1000, attributes), Geometrics::widthForHeight(text, 1000, font), 0.01);
  EXPECT_NEAR(Geometrics::heightForWidth(text, 1000, attributes), lineHeight(font), 1.0);
}

}  // namespace
