/*
 * Checks the shared markup styles that screens ask for by name. The first test swaps each preset
 * and puts it back; the others convert a short marked-up string and read the character format at
 * chosen positions. Position 0 shows the whole-text style, and a position inside the bold part
 * shows what the tag adds. The presets outlive a single test, so a change left behind would reach
 * later ones.
 */
#include "appstyle/AttributedStringLayout.h"
#include "appstyle/MarkupTextStylerPresets.h"
#include "uikit/ColorExtra.h"
#include "uikit/FontLookup.h"

#include <gtest/gtest.h>
#include <QFontInfo>

#include "SystemFontInterpolationScope.h"

namespace {

using Getter = std::shared_ptr<MarkupTextStyler> (*)();
using Setter = void (*)(std::shared_ptr<MarkupTextStyler>);

// Pairs each getter with its setter. The getter must return the same object each time, not an
// equal new one, because the pointers are compared.
TEST(MarkupTextStylerPresets, EachPresetIsSharedUntilReplaced) {
  const std::pair<Getter, Setter> presets[] = {
      {&MarkupTextStylerPresets::bottomBarStatusLabel, &MarkupTextStylerPresets::setBottomBarStatusLabel},
      {&MarkupTextStylerPresets::grandAccessMarkupTextStyler,
       &MarkupTextStylerPresets::setGrandAccessMarkupTextStyler},
      {&MarkupTextStylerPresets::rateDialogRemindMeLaterBridge,
       &MarkupTextStylerPresets::setRateDialogRemindMeLaterBridge},
      {&MarkupTextStylerPresets::welcomeScreenLabelUnderTitleStyle,
       &MarkupTextStylerPresets::setWelcomeScreenLabelUnderTitleStyle},
      {&MarkupTextStylerPresets::welcomeScreenClickConfirmStyle,
       &MarkupTextStylerPresets::setWelcomeScreenClickConfirmStyle},
  };
  for (const auto& [get, set] : presets) {
    const auto first = get();
    ASSERT_TRUE(first);
    EXPECT_EQ(get(), first);
    const auto replacement = std::make_shared<MarkupTextStyler>();
    set(replacement);
    // Does not stop the test on failure, so the original preset is still put back on the next
    // line.
    EXPECT_EQ(get(), replacement);
    set(first);
  }
}

TEST(MarkupTextStylerPresets, GrandAccessBoldPartIsMediumInTheWholeTextColour) {
  const AttributedString text =
      MarkupTextStylerPresets::grandAccessMarkupTextStyler()->convert("Open <b>Privacy &amp; Security</b>");
  EXPECT_EQ(text.text, "Open Privacy & Security");
  const QTextCharFormat plain = AttributedStringLayout::formatAt(text, 0);
  // "Open " takes positions 0 to 4, so position 6 is inside the bold part. The entity has already
  // become a single character by then.
  const QTextCharFormat bold = AttributedStringLayout::formatAt(text, 6);
  // QFontInfo reports the font actually matched, not the one requested, so these checks also need
  // the medium face to be available.
  EXPECT_EQ(QFontInfo(plain.font()).weight(), QFont::Normal);
  EXPECT_EQ(QFontInfo(bold.font()).weight(), QFont::Medium);
  EXPECT_EQ(QFontInfo(bold.font()).family(), FontLookup::systemFontFamily());
  EXPECT_EQ(bold.font().pixelSize(), 18);
  EXPECT_EQ(plain.foreground().color(), ColorExtra::welcomeTextColor());
  EXPECT_EQ(bold.foreground().color(), ColorExtra::welcomeTextColor());
  EXPECT_EQ(AttributedStringLayout::paragraphStyle(text).alignment, TextAlignment::center);
}

TEST(MarkupTextStylerPresets, BottomBarBoldPartHasItsOwnColour) {
  const AttributedString text = MarkupTextStylerPresets::bottomBarStatusLabel()->convert("Scanned <b>42 GB</b>");
  const QTextCharFormat plain = AttributedStringLayout::formatAt(text, 0);
  // "Scanned " fills positions 0 to 7, so 8 is the first bold character.
  const QTextCharFormat bold = AttributedStringLayout::formatAt(text, 8);
  EXPECT_EQ(plain.foreground().color(), ColorExtra::commonTextColor());
  EXPECT_EQ(bold.foreground().color(), QColor(0x2A, 0x59, 0x8B));
  EXPECT_EQ(QFontInfo(plain.font()).weight(), QFont::Normal) << "light falls back to the plain system font";
  EXPECT_EQ(QFontInfo(bold.font()).weight(), QFont::Medium);
  const ParagraphStyle paragraph = AttributedStringLayout::paragraphStyle(text);
  EXPECT_EQ(paragraph.alignment, TextAlignment::right);
  EXPECT_EQ(paragraph.lineBreakMode, LineBreakMode::byTruncatingTail);
  EXPECT_FALSE(paragraph.allowsDefaultTighteningForTruncation);
}

// The only test that reads this preset, so it is built here with the
// tracking correction on, as the application builds it.
TEST(MarkupTextStylerPresets, DocumentTypesStyleCarriesTheThirteenPixelTracking) {
  // Must come before the preset is requested, because the correction goes into the kern while the
  // styler is being set up and is not added during conversion.
  SystemFontInterpolationScope on(true);
  const auto styler = MarkupTextStylerPresets::supportedDocumentTypesNameStyle();
  const AttributedString text = styler->convert("Pages <b>.pages</b>");
  const QTextCharFormat plain = AttributedStringLayout::formatAt(text, 0);
  const QTextCharFormat bold = AttributedStringLayout::formatAt(text, 6);
  // The system font's tracking at 13 px is -0.08, and the correction cancels it with +0.08. Both
  // parts have the same size, so both carry it.
  EXPECT_NEAR(plain.fontLetterSpacing(), 0.08, 1e-6);
  EXPECT_NEAR(bold.fontLetterSpacing(), 0.08, 1e-6);
  EXPECT_EQ(plain.font().weight(), QFont::Medium);
  EXPECT_EQ(bold.font().weight(), QFont::Bold);
  EXPECT_EQ(bold.foreground().color(), ColorExtra::fileSizeDescriptionLabelsColor());
  EXPECT_EQ(AttributedStringLayout::paragraphStyle(text).alignment, TextAlignment::left);
}

TEST(MarkupTextStylerPresets, ClickConfirmStyleWrapsAndSetsNoColour) {
  const AttributedString text = MarkupTextStylerPresets::welcomeScreenClickConfirmStyle()->convert("Click <b>OK</b>");
  // Looks for the property itself, since an unset foreground would still return a default brush
  // and look like a colour.
  EXPECT_FALSE(AttributedStringLayout::formatAt(text, 0).hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(AttributedStringLayout::paragraphStyle(text).lineBreakMode, LineBreakMode::byWordWrapping);
  EXPECT_EQ(AttributedStringLayout::formatAt(text, 6).font().pixelSize(), 14);
}

}  // namespace
