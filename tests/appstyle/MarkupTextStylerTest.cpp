/*
 * Checks the path from marked-up text to styled text: setters fill attributes per tag, conversion
 * strips the tags and produces format ranges, and the layout helpers turn these into a QTextLayout
 * or QTextDocument. An empty tag name means the whole text, and a named tag overrides it one
 * attribute at a time. The conversion tests read results back as "{tag:text}" through describe().
 * The kern tests depend on a flag held by SystemFontInterpolationScope, which must be set before
 * fonts and kerns are given to a styler.
 */
#include "appstyle/AttributedStringLayout.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/TextFormatProperty.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "uikit/FontLookup.h"

#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include "SystemFontInterpolationScope.h"

namespace {

const QColor kBase(128, 128, 128);
const QColor kBold(255, 0, 0);
const QColor kWord(0, 255, 0);
const QString kBoldTag = QStringLiteral("b");

// A styler whose tags differ by colour only, so a converted text can be
// read back as "{tag:text}" pieces.
std::shared_ptr<MarkupTextStyler> colourStyler() {
  auto styler = std::make_shared<MarkupTextStyler>();
  // The empty name sets the base style, which describe() writes without braces.
  styler->setForegroundColor(kBase, QString());
  styler->setForegroundColor(kBold, kBoldTag);
  styler->setForegroundColor(kWord, QStringLiteral("w"));
  return styler;
}

// Maps a format back to its tag by colour. A missing colour gives "?" and an unknown one "!", so
// wrong styling shows up in the compared string instead of passing as base text.
QString labelOf(const QTextCharFormat& format) {
  if (!format.hasProperty(QTextFormat::ForegroundBrush)) {
    return QStringLiteral("?");
  }
  const QColor color = format.foreground().color();
  if (color == kBold) {
    return QStringLiteral("b");
  }
  if (color == kWord) {
    return QStringLiteral("w");
  }
  return color == kBase ? QString() : QStringLiteral("!");
}

// The text with every stretch outside the base style written "{tag:text}".
QString describe(const AttributedString& text) {
  QString result;
  // Label of the stretch being written, empty while in the base style.
  QString open;
  for (int i = 0; i < text.text.size(); ++i) {
    const QString label = labelOf(AttributedStringLayout::formatAt(text, i));
    // Closes the old stretch before opening the next, so nested tags come out side by side:
    // "<b>a<w>b</w>c</b>" is read back as "{b:a}{w:b}{b:c}". Neighbouring characters with one
    // label share a pair of braces.
    if (label != open) {
      if (!open.isEmpty()) {
        result += u'}';
      }
      if (!label.isEmpty()) {
        result += u'{' + label + u':';
      }
      open = label;
    }
    result += text.text[i];
  }
  // A stretch that reaches the end of the text meets no change of label, so it is closed here.
  if (!open.isEmpty()) {
    result += u'}';
  }
  return result;
}

// Well-formed tags vanish even when they have no style, and names are case-sensitive, so "<B>"
// adds nothing. A "<" that does not begin such a tag stays as text, as in "<2>", "<>" and "<b/>".
// The innermost open tag decides the colour, and the outer one resumes after it closes.
TEST(MarkupConversion, TagsBreaksAndEntitiesBecomeStyledText) {
  // Only "&amp;" and "&lt;" with their semicolon are decoded, and only once: "&amp;lt;" ends as
  // "&lt;". A decoded "<" does not start a tag, so "&lt;b>" shows as "<b>".
  const std::pair<const char*, const char*> cases[] = {
      {"Click <b>Start Scanning</b> now", "Click {b:Start Scanning} now"},
      {"<w>Allow hidden</w> and <b>Trevant</b>", "{w:Allow hidden} and {b:Trevant}"},
      {"Line one<br>Line two", "Line one\nLine two"},
      {"<b>bold</b><br><w>word</w>", "{b:bold}\n{w:word}"},
      {"Tom &amp; Jerry &lt;3", "Tom & Jerry <3"},
      {"&amp;lt; stays &lt;b>", "&lt; stays <b>"},
      {"&gt; &quot; &amp &", "&gt; &quot; &amp &"},
      {"Press <x>here</x> now", "Press here now"},
      {"<B>caps</B> differ", "caps differ"},
      {"a < b and c<d", "a < b and c<d"},
      {"1 <2> 3 <b 4", "1 <2> 3 <b 4"},
      {"<> and </> and <b/>", "<> and </> and <b/>"},
      {"stray </b>end", "stray end"},
      {"<b>open to the end", "{b:open to the end}"},
      {"<b>a<w>b</w>c</b>", "{b:a}{w:b}{b:c}"},
      {"</br>x<br>", "x\n"},
      {"", ""},
  };
  // One styler converts all the rows, so a tag left open in one of them must not colour a later
  // one.
  const auto styler = colourStyler();
  for (const auto& [markup, expected] : cases) {
    EXPECT_EQ(describe(styler->convertString(markup)), expected) << markup;
  }
}

TEST(MarkupConversion, EmptyStringGivesAnEmptyText) {
  const AttributedString text = colourStyler()->convertString(QString());
  EXPECT_TRUE(text.text.isEmpty());
  // No text means no range at all, not one of length zero.
  EXPECT_TRUE(text.formats.isEmpty());
}

TEST(MarkupConversion, StylerWithOnlyAWholeTextStyleDropsTagsAndStylesEverything) {
  MarkupTextStyler styler;
  const QFont font = FontLookup::systemFont(13, QFont::Medium);
  styler.setFont(font, QString());
  styler.setForegroundColor(kBase, QString());
  const AttributedString text = styler.convertString("Move <b>Photos</b> to <w>Trash</w>");
  EXPECT_EQ(text.text, "Move Photos to Trash");
  // Tags without a style do not split the text, so a single range covers all 20 characters.
  ASSERT_EQ(text.formats.size(), 1);
  EXPECT_EQ(text.formats[0].start, 0);
  EXPECT_EQ(text.formats[0].length, text.text.size());
  EXPECT_EQ(text.formats[0].format.foreground().color(), kBase);
  EXPECT_EQ(text.formats[0].format.font().weight(), QFont::Medium);
}

TEST(MarkupConversion, TagAttributesOverrideOnlyTheirOwnKind) {
  MarkupTextStyler styler;
  styler.setFont(FontLookup::systemFont(18), QString());
  styler.setKern(0.25f, QString());
  styler.setForegroundColor(kBase, QString());
  styler.setForegroundColor(kBold, kBoldTag);
  styler.setFont(FontLookup::systemFont(18, QFont::Medium), QStringLiteral("w"));
  // The tags are dropped, which leaves "abw" with the three styles at positions 0, 1 and 2.
  const AttributedString text = styler.convertString("a<b>b</b><w>w</w>");

  const QTextCharFormat bold = AttributedStringLayout::formatAt(text, 1);
  EXPECT_EQ(bold.foreground().color(), kBold);
  // The tag sets only a colour, so font and kern come from the whole-text style. The "w" tag below
  // does the reverse, replacing the font and keeping the colour.
  EXPECT_EQ(bold.font().weight(), QFont::Normal);
  EXPECT_FLOAT_EQ(bold.fontLetterSpacing(), 0.25f);

  const QTextCharFormat word = AttributedStringLayout::formatAt(text, 2);
  EXPECT_EQ(word.foreground().color(), kBase);
  EXPECT_EQ(word.font().weight(), QFont::Medium);
  EXPECT_FLOAT_EQ(word.fontLetterSpacing(), 0.25f);
}

TEST(MarkupConversion, SettingATagAgainReplacesThatAttributeAndKeepsTheOthers) {
  MarkupTextStyler styler;
  styler.setForegroundColor(kBold, kBoldTag);
  styler.setUnderlineStyle(1, kBoldTag);
  styler.setForegroundColor(kWord, kBoldTag);
  // value() returns a copy, and binding a reference to its member keeps that whole temporary alive
  // to the end of the test.
  const TextAttributes& attributes = styler.styles().value(kBoldTag).attributes;
  EXPECT_EQ(attributes.foregroundColor, kWord);
  EXPECT_EQ(attributes.underlineStyle, 1);
  EXPECT_EQ(styler.styles().value(kBoldTag).name, kBoldTag);
  EXPECT_TRUE(styler.defaultStyle().attributes.isEmpty());
}

TEST(MarkupConversion, EverySetterStylesOnlyTheTextOfItsTag) {
  MarkupTextStyler styler;
  styler.setFont(FontLookup::systemFont(20), kBoldTag);
  styler.setBaselineOffset(2.0f, kBoldTag);
  styler.setStrikethrough(kBoldTag);
  styler.setBackgroundColor(kWord, kBoldTag);
  styler.setUnderlineStyle(1, kBoldTag);
  styler.setShadow(TextShadow{QPointF(1, -1), 3, kBold}, kBoldTag);
  styler.setDefaultParagraphStyle(TextAlignment::right, kBoldTag);
  const AttributedString text = styler.convertString("plain <b>styled</b>");

  // "plain " has no style of its own and gets no range, so the only range starts at 6 and covers
  // the six letters of "styled".
  ASSERT_EQ(text.formats.size(), 1);
  EXPECT_EQ(text.formats[0].start, 6);
  EXPECT_EQ(text.formats[0].length, 6);
  const QTextCharFormat& format = text.formats[0].format;
  EXPECT_EQ(format.font().pixelSize(), 20);
  // Qt measures its own baseline offset relative to the font's height, so the exact pixel value is
  // kept in a separate property. The check on Qt's value only confirms that the text is raised.
  EXPECT_FLOAT_EQ(format.property(BaselineOffsetPixelsProperty).toFloat(), 2.0f);
  EXPECT_GT(format.baselineOffset(), 0.0);
  EXPECT_TRUE(format.fontStrikeOut());
  EXPECT_EQ(format.background().color(), kWord);
  EXPECT_EQ(format.underlineStyle(), QTextCharFormat::SingleUnderline);
  // QTextCharFormat has no shadow, so its colour, offset and blur travel as custom properties.
  EXPECT_EQ(format.property(ShadowColorProperty).value<QColor>(), kBold);
  EXPECT_EQ(format.property(ShadowOffsetProperty).toPointF(), QPointF(1, -1));
  EXPECT_EQ(format.property(ShadowBlurRadiusProperty).toDouble(), 3.0);
  // The paragraph style is stored in the character format too and is read back from there.
  EXPECT_EQ(ParagraphStyle::readFrom(format)->alignment, TextAlignment::right);
}

// Preparing a text replaces "&" and "<" and leaves ">" alone, since ">" means nothing without an
// opening "<". The ampersands already in the text must be replaced before new ones are added:
// otherwise "<" would end as "&amp;lt;" and show as "&lt;". Converting the result must give the
// plain text back.
TEST(MarkupEscaping, PreparedTextsShowLiterallyAfterConversion) {
  const std::pair<const char*, const char*> cases[] = {
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"<b>bold</b> & more", "&lt;b>bold&lt;/b> &amp; more"},
      {"a<br>b", "a&lt;br>b"},
      {"&amp; and &lt;", "&amp;amp; and &amp;lt;"},
      {"x > y", "x > y"},
      {"<<>>&&", "&lt;&lt;>>&amp;&amp;"},
      {"/home/me/<link>Learn More.</link>", "/home/me/&lt;link>Learn More.&lt;/link>"},
      {"", ""},
  };
  auto styler = colourStyler();
  // Gives "link" a meaning, so that the row with "<link>" in a path would become a real link if it
  // were not escaped.
  styler->setLink(QUrl("https://example.invalid/"), QStringLiteral("link"));
  for (const auto& [plain, escaped] : cases) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(MarkupTextStyler::prepareString(plain), escaped);
    EXPECT_EQ(MarkupTextStyler::escapedForMarkup(plain), escaped);
    EXPECT_EQ(styler->escape(plain), escaped);
    const AttributedString shown = styler->convert(MarkupTextStyler::prepareString(plain));
    EXPECT_EQ(describe(shown), plain) << "nothing of the value may be read as markup";
    // describe() sees colours only, so links are looked for separately.
    for (const auto& range : shown.formats) {
      EXPECT_FALSE(range.format.isAnchor());
    }
  }
}

TEST(MarkupEscaping, EscapedValueInsideMarkupKeepsTheMarkupAroundIt) {
  const QString fileName = QStringLiteral("R&D <draft>.txt");
  // Only the file name is escaped, not the whole sentence. It becomes "R&amp;D &lt;draft>.txt",
  // which decodes to itself while the <b> around it still works.
  const QString markup = QStringLiteral("Move <b>%1</b> to the Trash?").arg(MarkupTextStyler::prepareString(fileName));
  EXPECT_EQ(describe(colourStyler()->convertString(markup)), "Move {b:R&D <draft>.txt} to the Trash?");
}

// Kerns below follow the system font's tracking: 13 px -0.08, 16 px -0.31.
TEST(MarkupKern, TrackingCorrectionAddsToTheTagKern) {
  SystemFontInterpolationScope on(true);
  MarkupTextStyler styler;
  styler.setFont(FontLookup::systemFont(13, QFont::Bold), kBoldTag);
  styler.setKern(0.1f, kBoldTag);
  // The requested 0.1 plus the correction 0.08 gives 0.18. The styler also keeps the two parts
  // separately, which the next checks read.
  EXPECT_NEAR(*styler.styles().value(kBoldTag).attributes.kern, 0.18f, 1e-6);
  EXPECT_NEAR(styler.interpolations().value(kBoldTag), 0.08f, 1e-6);
  EXPECT_FLOAT_EQ(styler.kernValues().value(kBoldTag), 0.1f);

  const AttributedString text = styler.convertString("x<b>y</b>");
  EXPECT_NEAR(AttributedStringLayout::formatAt(text, 1).fontLetterSpacing(), 0.18, 1e-6);
  // Untagged text has no kern property at all, rather than a kern of zero.
  EXPECT_FALSE(AttributedStringLayout::formatAt(text, 0).hasProperty(QTextFormat::FontLetterSpacing));
}

TEST(MarkupKern, CorrectionAppliesOnlyToSystemFontsOfTableSizesWithTheFlagOn) {
  struct Case {
    const char* what;
    bool flag;
    QFont font;
    float expectedKern;
  };
  // Each row asks for a kern of -0.31. Only the first meets all the conditions, so +0.31 is added
  // and the result is 0; the others keep -0.31.
  const Case cases[] = {
      {"system 16, flag on", true, FontLookup::systemFont(16, QFont::Bold), -0.31f + 0.31f},
      {"system 16, flag off", false, FontLookup::systemFont(16, QFont::Bold), -0.31f},
      {"size missing from the table", true, FontLookup::systemFont(55), -0.31f},
      {"another family", true, FontLookup::font("DejaVu Sans", QFont::Normal, 16), -0.31f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the styler, so the flag is in force for both setters.
    SystemFontInterpolationScope flag(c.flag);
    MarkupTextStyler styler;
    styler.setFont(c.font, QString());
    styler.setKern(-0.31f, QString());
    EXPECT_NEAR(*styler.defaultStyle().attributes.kern, c.expectedKern, 1e-6);
  }
}

TEST(MarkupKern, FontOfAnUnknownSizeKeepsTheEarlierCorrection) {
  SystemFontInterpolationScope on(true);
  MarkupTextStyler styler;
  styler.setFont(FontLookup::systemFont(16), kBoldTag);
  // 55 is not in the tracking table, so the 0.31 noted for 16 px stays and is added to the kern of
  // 0 below. The font itself is still replaced, as the last check shows.
  styler.setFont(FontLookup::systemFont(55), kBoldTag);
  styler.setKern(0.0f, kBoldTag);
  EXPECT_NEAR(*styler.styles().value(kBoldTag).attributes.kern, 0.31f, 1e-6);
  EXPECT_EQ(styler.styles().value(kBoldTag).attributes.font->pixelSize(), 55);
}

TEST(MarkupKern, EmptyTagSetsTheWholeTextAndTheEntryUnderTheEmptyName) {
  MarkupTextStyler styler;
  styler.setKern(0.4f, QString());
  EXPECT_FLOAT_EQ(*styler.defaultStyle().attributes.kern, 0.4f);
  // The whole-text style is stored in two places, as the default style and under the empty name,
  // and both must agree.
  ASSERT_TRUE(styler.styles().contains(QString()));
  EXPECT_FLOAT_EQ(*styler.styles().value(QString()).attributes.kern, 0.4f);
  const AttributedString text = styler.convertString("all <b>of</b> it");
  // The <b> has no style here, so the text stays in one range.
  ASSERT_EQ(text.formats.size(), 1);
  EXPECT_FLOAT_EQ(text.formats[0].format.fontLetterSpacing(), 0.4f);
}

// A copy has the finished styles, including kerns already corrected, but neither the requested
// kerns nor the corrections behind them.
TEST(MarkupKern, CopyKeepsTheStylesButNotTheCorrections) {
  SystemFontInterpolationScope on(true);
  MarkupTextStyler styler;
  styler.setFont(FontLookup::systemFont(16, QFont::Bold), kBoldTag);
  styler.setKern(-0.31f, kBoldTag);
  const auto copy = styler.copy();
  EXPECT_EQ(copy->styles(), styler.styles());
  EXPECT_EQ(copy->defaultStyle(), styler.defaultStyle());
  EXPECT_TRUE(copy->kernValues().isEmpty());
  EXPECT_TRUE(copy->interpolations().isEmpty());

  // The flag is still on, yet the copy keeps -0.31, because a correction is noted when a font is
  // set and this copy has been given none. The original stays at 0, so the two do not share their
  // styles.
  copy->setKern(-0.31f, kBoldTag);
  EXPECT_NEAR(*copy->styles().value(kBoldTag).attributes.kern, -0.31f, 1e-6);
  EXPECT_NEAR(*styler.styles().value(kBoldTag).attributes.kern, 0.0f, 1e-6);
}

TEST(MarkupKern, TrackingTableHoldsItsFiftyNinePairs) {
  const QHash<double, float>& table = MarkupTextStyler::trackingTable();
  EXPECT_EQ(table.size(), 59);
  const std::pair<double, float> samples[] = {{6, 0.24f}, {13, -0.08f}, {16, -0.31f}, {20, -0.45f}, {54, 0.32f}, {56, 0.3f}, {72, 0.14f}, {76, 0.07f}};
  for (const auto& [size, tracking] : samples) {
    EXPECT_FLOAT_EQ(table.value(size), tracking) << size;
  }
  // value() gives 0 for a missing key, so gaps are tested with contains(). Sizes must match
  // exactly: 13.5 is not worked out from its neighbours.
  EXPECT_FALSE(table.contains(55));
  EXPECT_FALSE(table.contains(74));
  EXPECT_FALSE(table.contains(13.5));
}

TEST(MarkupDesignTokens, ApplySetsFontKernAndColourOnATag) {
  // With the correction off, the kerns below are those of the text style alone.
  SystemFontInterpolationScope off(false);
  MarkupTextStyler styler;
  styler.apply(FigmaTextStyle::style26, std::nullopt, kBoldTag);
  // A copy of the attributes, so it has to be read again after the next apply().
  TextAttributes bold = styler.styles().value(kBoldTag).attributes;
  EXPECT_EQ(bold.font, textStyleData(FigmaTextStyle::style26).font());
  EXPECT_FLOAT_EQ(*bold.kern, -0.23f);
  // Without a colour the attribute stays unset, instead of becoming some default colour.
  EXPECT_FALSE(bold.foregroundColor);

  styler.apply(FigmaTextStyle::style7, FigmaColor::blue_link, kBoldTag);
  bold = styler.styles().value(kBoldTag).attributes;
  EXPECT_FLOAT_EQ(*bold.kern, -0.26f) << "apply() leaves out the style's kern correction";
  EXPECT_EQ(bold.foregroundColor, nsColor(FigmaColor::blue_link));

  // Takes raw numbers in place of enum values: 29 is style29 and 102 is text_main_100percents.
  styler.objcApply(29, 102, QStringLiteral("w"));
  const TextAttributes word = styler.styles().value(QStringLiteral("w")).attributes;
  EXPECT_EQ(word.font, textStyleData(FigmaTextStyle::style29).font());
  EXPECT_EQ(word.foregroundColor, nsColor(FigmaColor::text_main_100percents));

  // Both numbers must be known before anything is stored. The first call has an unknown style and
  // the second an unknown colour, 56, and neither leaves even its valid half under "x".
  styler.objcApply(34, 102, QStringLiteral("x"));
  styler.objcApply(29, 56, QStringLiteral("x"));
  EXPECT_FALSE(styler.styles().contains(QStringLiteral("x")));
}

TEST(MarkupDesignTokens, ApplyWithoutTagStylesTheWholeText) {
  MarkupTextStyler styler;
  // Leaving out the tag has the same effect as the empty name: the default style is set.
  styler.applyStyleAndColor(FigmaTextStyle::style24, FigmaColor::blue_link);
  EXPECT_EQ(styler.defaultStyle().attributes.foregroundColor, nsColor(FigmaColor::blue_link));
  EXPECT_EQ(styler.defaultStyle().attributes.font->pixelSize(), 12);
}

TEST(MarkupHover, LinkTextAsksForItsCursorWhereThePointerIs) {
  auto styler = colourStyler();
  const QUrl url("https://example.invalid/help");
  styler->setLink(url, QStringLiteral("link"));
  styler->setCursor(Qt::PointingHandCursor, QStringLiteral("link"));
  const AttributedString text = styler->convertString("Read more. <link>Learn More.</link>");
  // "Read more. " is 11 characters long, so the link runs from 11 to 21 in a text of 22.
  const int linkStart = static_cast<int>(text.text.indexOf("Learn"));

  EXPECT_EQ(AttributedStringLayout::cursorAt(text, linkStart), Qt::PointingHandCursor);
  EXPECT_EQ(AttributedStringLayout::cursorAt(text, static_cast<int>(text.text.size()) - 1), Qt::PointingHandCursor);
  EXPECT_EQ(AttributedStringLayout::cursorAt(text, 0), std::nullopt);
  // The position just past the last character has no cursor, although the link reaches the end of
  // the text.
  EXPECT_EQ(AttributedStringLayout::cursorAt(text, static_cast<int>(text.text.size())), std::nullopt);
  EXPECT_EQ(AttributedStringLayout::formatAt(text, linkStart).anchorHref(), url.toString());

  // A view hit-tests the laid-out document under the pointer and reads the
  // cursor of the character there.
  const auto document = AttributedStringLayout::textDocument(text);
  document->setTextWidth(1000);
  // Asking for the size makes the document lay itself out; before that the block may have no lines
  // to read.
  ASSERT_GT(document->documentLayout()->documentSize().height(), 0);
  const QTextLine line = document->firstBlock().layout()->lineAt(0);
  ASSERT_TRUE(line.isValid());
  const auto cursorUnder = [&](int characterIndex) {
    const QPointF point(line.cursorToX(characterIndex) + 1, line.y() + line.height() / 2);
    const int hit = document->documentLayout()->hitTest(point, Qt::FuzzyHit);
    QTextCursor cursor(document.get());
    // hitTest() gives a position between characters, and charFormat() describes the character
    // before the cursor. Moving one further makes it describe the character after the hit.
    cursor.setPosition(hit + 1);
    return TextAttributes::cursorIn(cursor.charFormat());
  };
  // Both probes stand two characters inside their stretch, away from the edge where link and plain
  // text meet.
  EXPECT_EQ(cursorUnder(linkStart + 2), Qt::PointingHandCursor);
  EXPECT_EQ(cursorUnder(2), std::nullopt);
}

TEST(MarkupLayout, LineBreakTagGivesTwoLinesInALayoutAndADocument) {
  auto styler = colourStyler();
  styler->setParagraphStyle(TextStyleApplierGenerator::paragraphStyle(TextAlignment::center, 20.0,
                                                                      LineBreakMode::byWordWrapping),
                            QString());
  const AttributedString text = styler->convertString("first<br><b>second</b>");
  ASSERT_EQ(text.text, "first\nsecond");

  // QTextLayout breaks lines at the Unicode line separator and not at "\n", so it is given the
  // text from layoutText() rather than text.text.
  QTextLayout layout(AttributedStringLayout::layoutText(text));
  layout.setFormats(text.formats);
  layout.setTextOption(AttributedStringLayout::paragraphStyle(text).textOption());
  layout.beginLayout();
  int lines = 0;
  // No line width is set, so nothing wraps and only the break can produce the second line. An
  // invalid line marks the end of the text.
  while (layout.createLine().isValid()) {
    ++lines;
  }
  layout.endLayout();
  EXPECT_EQ(lines, 2);

  const auto document = AttributedStringLayout::textDocument(text);
  // In a document the break starts a new block, and block formats are held per block. The second
  // one is examined to show that the paragraph style reaches beyond the first.
  ASSERT_EQ(document->blockCount(), 2);
  EXPECT_EQ(document->toPlainText(), "first\nsecond");
  const QTextBlock second = document->lastBlock();
  EXPECT_EQ(second.blockFormat().alignment(), Qt::AlignHCenter);
  // The line height of 20.0 given to the paragraph style becomes a fixed height, so taller glyphs
  // do not stretch the line.
  EXPECT_EQ(second.blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
  EXPECT_EQ(second.blockFormat().lineHeight(), 20.0);
  // The character formats must move with the text into the new block, where "second" is the first
  // fragment.
  EXPECT_EQ(second.begin().fragment().charFormat().foreground().color(), kBold);
}

}  // namespace
