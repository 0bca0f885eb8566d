/*
 * Checks how numbered design styles, the design's family names and the Helvetica names turn into
 * Qt fonts and text formats. The first test indexes a table by a style's raw value and compares
 * the style's data, its plain attributes and the format a generator writes, with the tracking flag
 * off and then on. Later tests follow font fallback, some against the machine's own fonts and some
 * through a factory told which faces are installed. The flag is process-wide, so the tests that
 * read letter spacing pin it with SystemFontInterpolationScope while they do.
 */
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/FontsFactory.h"
#include "appstyle/QXFontHelveticaNeue.h"
#include "appstyle/TextFormatProperty.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "uikit/FontLookup.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <set>

#include "SystemFontInterpolationScope.h"

namespace {

const QString kInter = QStringLiteral("Inter");
// The windows' copy of Inter, which the program carries (FontLookup).
const QString kWindowsInter = QStringLiteral("Trevant Sans");

// The single format a whole-text generator gives a word.
QTextCharFormat wholeTextFormat(FigmaTextStyle style) {
  const AttributedString text = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, style)
                                    ->convert(QStringLiteral("Scan"));
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
  // used in a function that returns a format. The test therefore goes on after a failure, and
  // value(0) below gives a default entry for an empty list where [0] would be out of range.
  EXPECT_EQ(text.formats.size(), 1);
  return text.formats.value(0).format;
}

TEST(FigmaTextStyles, EveryStyleIsRealInterWithItsWeightSizeLineHeightAndKern) {
  struct Expected {
    QFont::Weight weight;
    int size;
    double lineHeight;
    float kern;  // the design's kern
    float kernCorrected;  // plus the style's correction: the whole text's kern
    float kernTracked;  // less the system font's tracking at that size
  };
  // The row's position is the style's raw value, so a row inserted in the middle shifts every
  // later style onto the wrong numbers. Row 7, for example, is 14 pixels with a design kern of
  // -0.26; its correction of -0.83 makes -1.09, and taking away the tracking of -0.15 for that
  // size leaves -0.94. Row 1 has the same size and so the same shift, from -0.2 to -0.05.
  const Expected table[] = {
      {QFont::Bold, 16, 24, -0.31f, -0.31f, 0.0f},
      {QFont::DemiBold, 14, 24, -0.2f, -0.2f, -0.05f},
      {QFont::Bold, 13, 16, -0.2f, -0.2f, -0.12f},
      {QFont::Medium, 13, 16, 0.0f, 0.0f, 0.08f},
      {QFont::Bold, 13, 22, -0.08f, -0.08f, 0.0f},
      {QFont::Medium, 13, 22, -0.08f, -0.08f, 0.0f},
      {QFont::Medium, 14, 24, 0.0f, 0.0f, 0.15f},
      {QFont::DemiBold, 14, 27, -0.26f, -1.09f, -0.94f},
      {QFont::Bold, 20, 18, -0.08f, -0.08f, 0.37f},
      {QFont::Medium, 14, 27, -0.26f, -0.26f, -0.11f},
      {QFont::Medium, 13, 20, -0.2f, -0.2f, -0.12f},
      {QFont::DemiBold, 18, 27, -0.26f, -1.26f, -0.82f},
      {QFont::Bold, 12, 11, -0.15f, -0.15f, -0.15f},
      {QFont::Bold, 13, 18, -0.18f, -0.18f, -0.1f},
      {QFont::Medium, 13, 18, -0.18f, -0.18f, -0.1f},
      {QFont::DemiBold, 13, 13, 0.06f, 0.06f, 0.14f},
      {QFont::Normal, 11, 10, 0.06f, 0.06f, 0.0f},
      {QFont::Bold, 14, 19, -0.15f, -0.15f, 0.0f},
      {QFont::Medium, 14, 18, -0.08f, -0.08f, 0.07f},
      {QFont::Medium, 13, 18, -0.18f, -0.18f, -0.1f},
      {QFont::DemiBold, 11, 13, 0.06f, 0.06f, 0.0f},
      {QFont::Medium, 11, 18, 0.06f, 0.06f, 0.0f},
      {QFont::Normal, 11, 13, 0.06f, 0.06f, 0.0f},
      {QFont::Bold, 12, 16, 0.0f, 0.0f, 0.0f},
      {QFont::Medium, 12, 16, 0.0f, 0.0f, 0.0f},
      {QFont::Normal, 12, 16, 0.0f, 0.0f, 0.0f},
      {QFont::Bold, 15, 20, -0.23f, -0.23f, 0.0f},
      {QFont::DemiBold, 28, 34, 0.38f, 0.38f, 0.0f},
      {QFont::Bold, 10, 14, -0.1109f, -0.1009f, -0.2209f},
      {QFont::Bold, 13, 18, -0.08f, -0.08f, 0.0f},
      {QFont::ExtraBold, 24, 30, 0.07f, -0.15f, -0.22f},
      {QFont::Bold, 22, 27, -0.26f, -0.83f, -0.57f},
      {QFont::Bold, 16, 24, -0.31f, -0.23f, 0.08f},
      {QFont::Medium, 16, 21, -0.31f, -0.32f, -0.01f},
  };
  // Stops the test here on a mismatch, since a style without a row would make table[raw] read past
  // the end.
  ASSERT_EQ(allFigmaTextStyles().size(), static_cast<qsizetype>(std::size(table)));
  for (FigmaTextStyle style : allFigmaTextStyles()) {
    const int raw = static_cast<int>(style);
    SCOPED_TRACE(raw);
    const Expected& expected = table[raw];
    const TextStyleData& data = textStyleData(style);

    const QFont font = data.font();
    // A QFont only holds what was asked for. QFontInfo tells which face Qt matched, so family and
    // weight are read from it, and a silent substitution shows up.
    const QFontInfo real(font);
    EXPECT_EQ(real.family(), kWindowsInter) << "Qt substituted another family";
    EXPECT_EQ(real.weight(), expected.weight);
    EXPECT_EQ(font.pixelSize(), expected.size);
    EXPECT_EQ(data.lineHeight(), expected.lineHeight);

    const TextAttributes plain = attributes(style);
    // Has to stop the test when there is no kern, because the next line dereferences it.
    ASSERT_TRUE(plain.kern.has_value()) << "a kern of 0 is still a kern";
    EXPECT_FLOAT_EQ(*plain.kern, expected.kern);
    EXPECT_EQ(plain.font, font);

    {
      // Each flag setting has a block of its own, so the old value is back before the other
      // setting is made.
      SystemFontInterpolationScope off(false);
      const QTextCharFormat format = wholeTextFormat(style);
      // Absolute spacing is in pixels. With percentage spacing the same number would mean
      // something quite different, so the type is checked before the value.
      EXPECT_EQ(format.fontLetterSpacingType(), QFont::AbsoluteSpacing);
      // The table holds floats and the format gives back a double, so the sums are compared with a
      // small tolerance and not for equality.
      EXPECT_NEAR(format.fontLetterSpacing(), expected.kernCorrected, 1e-5);
      EXPECT_EQ(QFontInfo(format.font()).family(), kWindowsInter);
      EXPECT_EQ(format.font().pixelSize(), expected.size);
      EXPECT_EQ(format.doubleProperty(ParagraphMinimumLineHeightProperty), expected.lineHeight);
    }
    {
      SystemFontInterpolationScope on(true);
      EXPECT_NEAR(wholeTextFormat(style).fontLetterSpacing(), expected.kernTracked, 1e-5);
    }
  }
}

// The table has 34 rows, so raw values run from 0 to 33. Both neighbours of that range must give
// an empty result, which a caller has to test before using the style.
TEST(FigmaTextStyles, NumbersOutsideTheTableHaveNoStyle) {
  EXPECT_FALSE(figmaTextStyleFromRawValue(-1));
  EXPECT_FALSE(figmaTextStyleFromRawValue(34));
  EXPECT_EQ(figmaTextStyleFromRawValue(33), FigmaTextStyle::style33);
}

// Style 11 has a kern of -0.26 and a correction of -1.0. The expected spacing is exactly the given
// 0.5, so a given kern replaces the style's kern and its correction is not added either, which
// would have made -0.5.
TEST(FigmaTextStyles, GeneratorTakesAGivenKernInsteadOfTheStyleKern) {
  SystemFontInterpolationScope off(false);
  const AttributedString text =
      TextStyleApplierGenerator::generator(QColor(1, 2, 3), FigmaTextStyle::style11, TextAlignment::center,
                                           LineBreakMode::byWordWrapping, 0.5f)
          ->convert(QStringLiteral("Hi"));
  ASSERT_EQ(text.formats.size(), 1);
  const QTextCharFormat& format = text.formats[0].format;
  EXPECT_FLOAT_EQ(format.fontLetterSpacing(), 0.5f);
  EXPECT_EQ(format.foreground().color(), QColor(1, 2, 3));
  const auto paragraph = ParagraphStyle::readFrom(format);
  ASSERT_TRUE(paragraph);
  EXPECT_EQ(paragraph->alignment, TextAlignment::center);
  EXPECT_EQ(paragraph->lineBreakMode, LineBreakMode::byWordWrapping);
  // 27 is the line height in row 11 of the table above. That test checks the minimum and this one
  // the maximum, so together they see the line height fixed from both sides.
  EXPECT_EQ(paragraph->maximumLineHeight, 27.0);
}

TEST(FontResolution, DesignFamiliesFallBackToTheSystemFontOfTheirWeight) {
  struct Case {
    const char* family;
    FigmaFontWeight weight;
    QFont::Weight expectedWeight;
  };
  // The design's weight names do not all match Qt's: heavy becomes ExtraBold and regular becomes
  // Normal. The family changes on fallback but the weight must survive it.
  const Case cases[] = {
      {"SF Pro Text", FigmaFontWeight::light, QFont::Light},
      {"SF Pro Display", FigmaFontWeight::heavy, QFont::ExtraBold},
      {"Public Sans", FigmaFontWeight::regular, QFont::Normal},
      {"Azeret Mono", FigmaFontWeight::bold, QFont::Bold},
      {"Roboto", FigmaFontWeight::semibold, QFont::DemiBold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const QFont font = TextStyleApplierGenerator::font(c.family, c.weight, 17);
    EXPECT_EQ(font.family(), FontLookup::systemFontFamily());
    EXPECT_EQ(QFontInfo(font).weight(), c.expectedWeight);
    EXPECT_EQ(font.pixelSize(), 17);
  }
}

TEST(FontResolution, NamedExtraFamiliesAreUsedOnlyWhenInstalled) {
  // The expected family is worked out at run time from what the machine has, so the test holds
  // whether or not these two families are installed. The weight asked for must be kept in both
  // cases.
  for (const auto& [family, weight] : {std::pair{"Public Sans", FigmaFontWeight::bold},
                                       std::pair{"Azeret Mono", FigmaFontWeight::medium}}) {
    SCOPED_TRACE(family);
    const QFont font = TextStyleData::resolveFont(family, weight, 12);
    const QFont wanted = FontLookup::font(family, qtFontWeight(weight), 12);
    EXPECT_EQ(font.family(), FontLookup::exists(wanted) ? QString(family) : FontLookup::systemFontFamily());
    EXPECT_EQ(font.weight(), qtFontWeight(weight));
  }
}

// Qt hands out a QFont for a missing family too and draws with a substitute, so having the object
// proves nothing. The last check counts on a machine where Helvetica Neue is not installed.
TEST(FontLookup, ExistsChecksTheFamilyQtReallyMatched) {
  EXPECT_TRUE(FontLookup::exists(FontLookup::font(kInter, QFont::Medium, 13)));
  EXPECT_FALSE(FontLookup::exists(FontLookup::font(QStringLiteral("No Such Family 7"), QFont::Normal, 13)));
  EXPECT_FALSE(FontLookup::exists(FontLookup::font(QStringLiteral("Helvetica Neue"), QFont::Medium, 13)));
}

using FontName = FontsFactory::FontName;

// A font shelf holding exactly the given (family, weight) faces; the system
// font family comes in every weight unless left out.
FontsFactory factoryWith(std::set<std::pair<QString, int>> faces, bool systemMedium = true) {
  // Captures by copy, because the factory keeps calling this check after the function's arguments
  // are gone.
  return FontsFactory([faces, systemMedium](const QFont& font) {
    if (font.family() == FontLookup::systemFontFamily()) {
      // The system family is answered before the set is looked at, so listing it among the faces
      // changes nothing. Only its Medium weight can be made to look missing.
      return systemMedium || font.weight() != QFont::Medium;
    }
    return faces.count({font.family(), font.weight()}) > 0;
  });
}

TEST(FontsFactoryFallbacks, EachNameWalksItsChainToAnInstalledFace) {
  const QString system = FontLookup::systemFontFamily();
  const std::pair<QString, int> helveticaBold{"Helvetica", QFont::Bold};
  const std::pair<QString, int> helvetica{"Helvetica", QFont::Normal};
  const std::pair<QString, int> neueMedium{"Helvetica Neue", QFont::Medium};
  // The family is a QString because the system family's name is known only at run time.
  struct Case {
    const char* what;
    std::set<std::pair<QString, int>> installed;
    bool systemMedium;
    FontName name;
    QString family;
    QFont::Weight weight;
  };
  // The rows spell out the chains. Medium tries its own face, then Helvetica-Bold, then the system
  // font in Medium and last in Normal. Light tries its own face, then Helvetica, then the system
  // font in Normal. In the row about a fallback's own chain, Helvetica-Bold is installed but
  // Helvetica is not, and Light must go straight on to the system font.
  const Case cases[] = {
      {"requested face installed", {neueMedium}, true, FontName::HelveticaNeueMedium, "Helvetica Neue", QFont::Medium},
      {"medium falls to Helvetica-Bold", {helveticaBold}, true, FontName::HelveticaNeueMedium, "Helvetica", QFont::Bold},
      {"medium falls to system medium", {}, true, FontName::HelveticaNeueMedium, system, QFont::Medium},
      {"medium without system medium", {}, false, FontName::HelveticaNeueMedium, system, QFont::Normal},
      {"bold falls to bold system", {}, true, FontName::HelveticaNeueBold, system, QFont::Bold},
      {"light falls to Helvetica", {helvetica}, true, FontName::HelveticaNeueLight, "Helvetica", QFont::Normal},
      {"light falls to system", {}, true, FontName::HelveticaNeueLight, system, QFont::Normal},
      {"Lucida falls to system", {}, true, FontName::LucidaGrande, system, QFont::Normal},
      {"Helvetica-Bold falls to bold system", {}, true, FontName::HelveticaBold, system, QFont::Bold},
      {"a fallback's own chain is not followed", {helveticaBold}, true, FontName::HelveticaNeueLight, system, QFont::Normal},
      {"system medium asked for", {}, true, FontName::systemMedium, system, QFont::Medium},
      {"system medium missing", {}, false, FontName::systemMedium, system, QFont::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QFont font = factoryWith(c.installed, c.systemMedium).font(c.name, 18);
    EXPECT_EQ(font.family(), c.family);
    EXPECT_EQ(font.weight(), c.weight);
    EXPECT_EQ(font.pixelSize(), 18);
  }
}

// Here the static functions meet the machine's real fonts instead of a made-up set. The light name
// comes out as Normal and the semibold one as Medium, the same ends their chains reach above when
// no Helvetica face is installed.
TEST(FontsFactoryFallbacks, InstalledSystemGivesInterForTheHelveticaNames) {
  const std::pair<QFont, QFont::Weight> cases[] = {
      {FontsFactory::regularFontWithSize(14), QFont::Normal},
      {FontsFactory::semiBoldFontWithSize(14), QFont::Medium},
      {FontsFactory::boldFontWithSize(14), QFont::Bold},
      {QXFont::helveticaNeueOfSize(14), QFont::Normal},
      {QXFont::helveticaNeueLightOfSize(14), QFont::Normal},
      {QXFont::helveticaNeueMediumOfSize(14), QFont::Medium},
      {FontsFactory::fontWithName(9, 14), QFont::Bold},
  };
  for (const auto& [font, weight] : cases) {
    const QFontInfo real(font);
    EXPECT_EQ(real.family(), kWindowsInter);
    EXPECT_EQ(real.weight(), weight);
    EXPECT_EQ(real.pixelSize(), 14);
  }
}

// Asking for the name of an unknown number gives nothing, while asking for its font still gives a
// usable one: the system family in Normal weight.
TEST(FontsFactoryFallbacks, UnknownNumbersHaveNoNameAndGiveTheSystemFont) {
  EXPECT_FALSE(FontsFactory::fontNameFromRawValue(10));
  EXPECT_FALSE(FontsFactory::fontNameFromRawValue(-1));
  EXPECT_EQ(FontsFactory::fontNameFromRawValue(5), FontName::HelveticaNeueMedium);
  EXPECT_EQ(FontsFactory::faceName(FontName::HelveticaNeueMedium), "HelveticaNeue-Medium");
  const QFont font = FontsFactory::fontWithName(10, 12);
  EXPECT_EQ(font.family(), FontLookup::systemFontFamily());
  EXPECT_EQ(font.weight(), QFont::Normal);
}

}  // namespace
