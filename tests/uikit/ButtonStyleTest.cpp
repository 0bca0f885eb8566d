/*
 * Applies button styles to a pair of title generators, one for the normal and one for the
 * alternate title, and reads back which text attributes arrived there. Modifiers act one step
 * earlier: they write into a style, so their effect is read from the style itself. Both steps add
 * to what is already present, so several tests prepare a style or generator first and then check
 * what survives. The last tests follow the attributes into character formats and back.
 */
#include <gtest/gtest.h>

#include <QPixmap>

#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonImageModifier.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/EmptyCustomButtonAttributedStringGenerator.h"

namespace {

using Modifier = CustomButtonStyleDefaultModifier;
using Alignment = ButtonParagraphStyle::Alignment;
using LineBreakMode = ButtonParagraphStyle::LineBreakMode;

// Two calls give icons with different cache keys even for the same colour, while a copy keeps its
// key. The tests compare icons by cacheKey() for this reason, since QIcon has no equality
// operator.
QIcon solidImage(Qt::GlobalColor color) {
  QPixmap pixmap(8, 8);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// The generators keep their values between applyStyle calls, so a second call shows what a style
// overwrites and what it leaves alone.
struct Generators {
  EmptyCustomButtonAttributedStringGenerator normal;
  EmptyCustomButtonAttributedStringGenerator alternate;
  void applyStyle(CustomButtonStyle& style) { style.apply(normal, alternate); }
};

TEST(CustomButtonStyle, ANewStyleWritesItsDefaultsIntoBothGenerators) {
  CustomButtonStyle style;
  Generators generators;
  generators.applyStyle(style);
  for (const auto* generator : {&generators.normal, &generators.alternate}) {
    // A new style has no font, kern or shadow, and these stay absent in the generator instead of
    // being written as a neutral value such as a kern of 0.
    EXPECT_FALSE(generator->font());
    EXPECT_EQ(generator->foregroundColor(), QColor(Qt::black));
    EXPECT_EQ(generator->baselineOffset(), 0.0f);
    EXPECT_EQ(generator->underlineStyle(), 0);
    EXPECT_FALSE(generator->kern());
    EXPECT_FALSE(generator->shadow());
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(generator->paragraphStyle());
    const ButtonParagraphStyle& paragraph = *generator->paragraphStyle();
    EXPECT_EQ(paragraph.alignment, Alignment::natural);
    EXPECT_EQ(paragraph.headIndent, 0);
    EXPECT_EQ(paragraph.firstLineHeadIndent, 0);
    EXPECT_EQ(paragraph.tailIndent, 0);
    EXPECT_EQ(paragraph.lineBreakMode, LineBreakMode::byClipping);
    EXPECT_EQ(paragraph.tighteningFactorForTruncation, 1.0f);
    EXPECT_FALSE(paragraph.allowsDefaultTighteningForTruncation);
  }
}

TEST(CustomButtonStyle, TheTailIndentIsCountedInwardFromTheTrailingEdge) {
  // Each pair holds the indent set on the style and the one expected in the paragraph. The sign
  // flips both ways: 12 is written as -12, and -4 as 4.
  for (const auto& [tail, written] : std::vector<std::pair<double, double>>{{12, -12}, {0, 0}, {-4, 4}}) {
    CustomButtonStyle style;
    style.setTailIndent(tail);
    style.setHeadIndent(7);
    Generators generators;
    generators.applyStyle(style);
    EXPECT_EQ(generators.normal.paragraphStyle()->tailIndent, written) << tail;
    // The head indent keeps its sign and is written twice, so the first line and the wrapped lines
    // start at the same place.
    EXPECT_EQ(generators.normal.paragraphStyle()->headIndent, 7);
    EXPECT_EQ(generators.normal.paragraphStyle()->firstLineHeadIndent, 7);
  }
}

TEST(CustomButtonStyle, TheAlternateTitleFallsBackToTheNormalColourAndShadow) {
  CustomButtonStyle style;
  const ButtonShadow shadow{QPointF(0, -1), 2, Qt::red};
  style.setTextColor(Qt::blue);
  style.setShadow(shadow);
  Generators generators;
  generators.applyStyle(style);
  EXPECT_EQ(generators.alternate.foregroundColor(), QColor(Qt::blue));
  EXPECT_EQ(generators.alternate.shadow(), shadow);

  const ButtonShadow pressedShadow{QPointF(1, 1), 0, Qt::green};
  style.setAlternateTextColor(QColor(Qt::yellow));
  style.setAlternateShadow(pressedShadow);
  // The same generators are filled again, so the alternate values left by the first round (blue
  // and the red shadow) have to be replaced, while the normal ones must come out unchanged.
  generators.applyStyle(style);
  EXPECT_EQ(generators.normal.foregroundColor(), QColor(Qt::blue));
  EXPECT_EQ(generators.alternate.foregroundColor(), QColor(Qt::yellow));
  EXPECT_EQ(generators.normal.shadow(), shadow);
  EXPECT_EQ(generators.alternate.shadow(), pressedShadow);
}

TEST(CustomButtonStyle, AnAbsentFontOrKernLeavesTheGeneratorsOwnButAnAbsentShadowClearsIt) {
  const QFont font(QStringLiteral("Inter"), 17);
  Generators generators;
  // Gives the generator values of its own before the style arrives, so that keeping and clearing
  // can be told apart.
  generators.normal.setFont(font);
  generators.normal.setKern(1.25f);
  generators.normal.setShadow(ButtonShadow{});
  CustomButtonStyle style;
  generators.applyStyle(style);
  EXPECT_EQ(generators.normal.font(), font);
  EXPECT_EQ(generators.normal.kern(), 1.25f);
  // An absent shadow is written as "no shadow", whereas an absent font or kern is not written at
  // all. A generator that is used again therefore loses an old shadow but keeps an old font.
  EXPECT_FALSE(generators.normal.shadow());
}

TEST(CustomButtonStyleModifier, EachCaseChangesOnlyWhatItNames) {
  const QFont font(QStringLiteral("Inter"), 13);
  const QIcon image = solidImage(Qt::red);
  const ButtonShadow shadow{QPointF(2, 2), 1, Qt::gray};
  // Pairs a modifier with a check that holds once a style carries the value of that modifier.
  struct Case {
    Modifier modifier;
    std::function<bool(const CustomButtonStyle&)> changed;
  };
  // The checks for the font, the images and the shadows capture the locals above by reference, so
  // those must outlive this list.
  const std::vector<Case> cases = {
      {Modifier::font(font), [&](const auto& s) { return s.font() == font; }},
      {Modifier::kern(-0.5f), [](const auto& s) { return s.kern() == -0.5f; }},
      {Modifier::baseLineOffset(1.5f), [](const auto& s) { return s.fontBaselineOffset() == 1.5f; }},
      {Modifier::textColor(Qt::red), [](const auto& s) { return s.textColor() == QColor(Qt::red); }},
      {Modifier::alternateTextColor(Qt::red), [](const auto& s) { return s.alternateTextColor() == QColor(Qt::red); }},
      {Modifier::alphaValueForDisabledState(0.3), [](const auto& s) { return s.alphaValueForDisabledState() == 0.3; }},
      {Modifier::customHeadIndent(6), [](const auto& s) { return s.headIndent() == 6; }},
      {Modifier::customTailIndent(9), [](const auto& s) { return s.tailIndent() == 9; }},
      {Modifier::tighteningFactorForTruncation(0.2f), [](const auto& s) { return s.tighteningFactorForTruncation() == 0.2f; }},
      {Modifier::customImage(image), [&](const auto& s) { return s.image().cacheKey() == image.cacheKey(); }},
      {Modifier::customAlternateImage(image), [&](const auto& s) { return s.alternateImage().cacheKey() == image.cacheKey(); }},
      {Modifier::shadow(shadow), [&](const auto& s) { return s.shadow() == shadow; }},
      {Modifier::alternateShadow(shadow), [&](const auto& s) { return s.alternateShadow() == shadow; }},
      {Modifier::underlineStyle(1), [](const auto& s) { return s.underlineStyle() == 1; }},
  };
  // Records how each check answers for a new style. The second loop compares against these
  // answers, so a check that already held by default would not be mistaken for a change.
  std::vector<bool> untouched;
  for (const Case& each : cases) untouched.push_back(each.changed(CustomButtonStyle()));
  for (size_t index = 0; index < cases.size(); ++index) {
    CustomButtonStyle style;
    cases[index].modifier.apply(style);
    for (size_t other = 0; other < cases.size(); ++other) {
      // With index 1, the kern modifier, check 1 must hold and the other thirteen must answer as
      // they do for a new style. A modifier that also touched a second property in the table would
      // fail here.
      const bool expected = other == index ? true : untouched[other];
      EXPECT_EQ(cases[other].changed(style), expected) << "case " << index << " looked at by check " << other;
    }
    // No modifier in the table names these four properties, so no check above covers them and
    // their defaults are tested directly.
    EXPECT_EQ(style.alignment(), Alignment::natural);
    EXPECT_EQ(style.lineBreakMode(), LineBreakMode::byClipping);
    EXPECT_EQ(style.horizontalContentSizeIncrease(), 0);
    EXPECT_FALSE(style.minContentWidth());
  }
}

TEST(CustomButtonStyleModifier, ModifiersAccumulateAndALaterOneOverridesOnlyWhatItNames) {
  CustomButtonStyle style;
  // One modifier sets both indents, the head to 10 and the tail to 20. The next one names the tail
  // alone, so the head must still be 10 afterwards.
  Modifier::textMargin(10, 20).apply(style);
  EXPECT_EQ(style.headIndent(), 10);
  EXPECT_EQ(style.tailIndent(), 20);
  Modifier::customTailIndent(5).apply(style);
  EXPECT_EQ(style.headIndent(), 10);
  EXPECT_EQ(style.tailIndent(), 5);

  // The parts of a compound run in list order: red is written first and then replaced by blue.
  CustomButtonStyle::compoundModifier({Modifier::textColor(Qt::red), Modifier::textColor(Qt::blue)})->apply(style);
  EXPECT_EQ(style.textColor(), QColor(Qt::blue));
  EXPECT_EQ(style.headIndent(), 10) << "nothing resets the style before a modifier is applied";
}

TEST(CustomButtonStyleModifier, EmptyCompoundsChangeNothing) {
  CustomButtonStyle style;
  style.setTextColor(Qt::green);
  style.setKern(2.0f);
  CompoundCustomButtonStyleModifier().apply(style);
  // An empty list still gives a modifier that can be dereferenced and applied, not a null one.
  CustomButtonStyle::compoundModifier({})->apply(style);
  EXPECT_EQ(style.textColor(), QColor(Qt::green));
  EXPECT_EQ(style.kern(), 2.0f);
}

TEST(CustomButtonImageModifier, WritesOnlyTheImagesThatWereSetEvenToNone) {
  const QIcon red = solidImage(Qt::red);
  const QIcon blue = solidImage(Qt::blue);
  CustomButtonStyle style;
  style.setImage(red);
  style.setAlternateImage(blue);

  // No setter was called on this modifier, so applying it must leave the red image in place,
  // although the modifier holds no image itself.
  CustomButtonImageModifier untouched;
  untouched.apply(style);
  EXPECT_EQ(style.image().cacheKey(), red.cacheKey());

  CustomButtonImageModifier clearing;
  // Setting a null icon counts as a change. The modifier tracks that the setter was called
  // separately from the icon, which is what lets it clear an image.
  clearing.setImage(QIcon());
  EXPECT_TRUE(clearing.imageWasChanged());
  EXPECT_FALSE(clearing.alternateImageWasChanged());
  clearing.apply(style);
  EXPECT_TRUE(style.image().isNull());
  EXPECT_EQ(style.alternateImage().cacheKey(), blue.cacheKey());
}

TEST(EmptyCustomButtonAttributedStringGenerator, AddsOnlyThePresentAttributesOverTheWholeText) {
  EmptyCustomButtonAttributedStringGenerator generator;
  const AttributedString plain = generator.convert(QStringLiteral("Scan"));
  EXPECT_EQ(plain.text, QStringLiteral("Scan"));
  // Without any attribute there is no format range at all, not a range with an empty format.
  EXPECT_TRUE(plain.formats.isEmpty());
  EXPECT_EQ(generator.escape(QStringLiteral("<b>&")), QStringLiteral("<b>&")) << "titles are never markup";

  generator.setKern(1.5f);
  const AttributedString kerned = generator.convert(QStringLiteral("Scan"));
  // Guards the indexing into formats below.
  ASSERT_EQ(kerned.formats.size(), 1);
  EXPECT_EQ(kerned.formats[0].start, 0);
  EXPECT_EQ(kerned.formats[0].length, 4);
  // Comparing whole attribute sets also proves that nothing besides the kern got into the format.
  ButtonTitleAttributes expected;
  expected.kern = 1.5f;
  EXPECT_EQ(ButtonTitleAttributes::from(kerned.formats[0].format), expected);
}

TEST(ButtonTitleAttributes, EveryAttributeSurvivesTheWayThroughACharacterFormat) {
  // The values are unlike the defaults, among them a colour with alpha 40, a negative kern and a
  // tail indent of -4, so an attribute that got lost or rounded on the way would break the
  // comparison.
  ButtonTitleAttributes attributes;
  attributes.font = QFont(QStringLiteral("Inter"), 15, QFont::Bold);
  attributes.foregroundColor = QColor(10, 20, 30, 40);
  attributes.baselineOffset = 0.5f;
  attributes.underlineStyle = 1;
  attributes.paragraphStyle = ButtonParagraphStyle{Alignment::center, 3, 3, -4, LineBreakMode::byTruncatingTail, 0.7f, true};
  attributes.kern = -0.26f;
  attributes.shadow = ButtonShadow{QPointF(0, -1), 2, QColor(0, 0, 0, 60)};
  EXPECT_EQ(ButtonTitleAttributes::from(attributes.charFormat()), attributes);
}

}  // namespace
