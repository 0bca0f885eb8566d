#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "appstyle/FigmaTextStyle.h"
#include "appstyle/FontsFactory.h"
#include "appstyle/TextStyleData.h"
#include "uikit/FontLookup.h"
#include "uikit/GlyphsAsWritten.h"
#include "uikit/QXFont.h"

namespace {

// Names whose characters a font feature would draw otherwise: an x between
// digits, an arrow made of two signs, a colon between digits.
const QString kNames[] = {
    QStringLiteral("wallpaper-1920x1080.png"),
    QStringLiteral("0x7f.bin"),
    QStringLiteral("2x2 grid -> 4.txt"),
    QStringLiteral("call at 10:30.m4a"),
};

TEST(CharactersAsWritten, TheNamesFontShapesAnXBetweenDigitsAsTheXAlone) {
  const QFont font = textStyleData(FigmaTextStyle::style33).font();
  ASSERT_EQ(QFontInfo(font).family(), FontLookup::systemFontFamily());
  const QList<quint32> x = glyphIndexesOf(QStringLiteral("x"), font);
  const QList<quint32> name = glyphIndexesOf(QStringLiteral("1920x1080"), font);
  ASSERT_EQ(x.size(), 1);
  ASSERT_EQ(name.size(), 9);
  EXPECT_EQ(name[4], x[0]) << "the x of 1920x1080 is drawn as another glyph";
}

// Every font our windows draw text in: the text styles', the older screens'
// named fonts and the diagram's.
struct WindowFont {
  std::string source;
  QFont font;
};

std::vector<WindowFont> windowFonts() {
  std::vector<WindowFont> fonts;
  for (FigmaTextStyle style : allFigmaTextStyles()) {
    fonts.push_back({"text style " + std::to_string(static_cast<int>(style)), textStyleData(style).font()});
  }
  for (int raw = 0; raw <= 9; ++raw) {
    fonts.push_back({"named font " + std::to_string(raw), FontsFactory::fontWithName(raw, 13)});
  }
  for (double size : {8.0, 13.0, 18.0}) {
    fonts.push_back({"system font " + std::to_string(int(size)), QXFont::QXFontWithSize(size)});
    fonts.push_back({"bold system font " + std::to_string(int(size)), QXFont::QXBoldFontWithSize(size)});
  }
  fonts.push_back({"system font without smoothing", QXFont::withoutFontSmoothing(FontLookup::systemFont(12))});
  return fonts;
}

// Every font of the windows draws each character of a name as itself.
TEST(CharactersAsWritten, EveryFontOfTheWindowsDrawsNamesAsWritten) {
  for (const WindowFont& font : windowFonts()) {
    SCOPED_TRACE(font.source);
    for (const QString& name : kNames) EXPECT_EQ(charactersNotAsWritten(name, font.font), "");
  }
}

// Names that need shaping: joined letters, emoji sequences drawn as one
// picture, an accent on its letter, capitals kerned.
struct ShapedName {
  const char* what;
  QString name;
  // Whether an emoji font draws it as one picture.
  bool onePicture = false;
};
const ShapedName kShapedNames[] = {
    {"Arabic", QString::fromUtf16(u"\u0645\u062C\u0644\u062F \u0639\u0631\u0628\u064A")},
    {"an emoji family", QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"), true},
    {"a flag", QString::fromUtf16(u"\U0001F1EB\U0001F1F7"), true},
    {"a skin tone", QString::fromUtf16(u"\U0001F44D\U0001F3FD"), true},
    {"a decomposed accent", QString::fromUtf16(u"Cafe\u0301.txt")},
    {"Devanagari", QString::fromUtf16(u"\u0939\u093F\u0928\u094D\u0926\u0940 \u092B\u093C\u094B\u0932\u094D\u0921\u0930")},
    {"Thai", QString::fromUtf16(u"\u0E42\u0E1F\u0E25\u0E40\u0E14\u0E2D\u0E23\u0E4C\u0E44\u0E17\u0E22")},
    {"capitals that kern", QStringLiteral("AVATAR Wave.txt")},
};

// The machine has fonts that shape these names, so that the tests below
// tell shaping from none: the emoji sequences are one picture each, the
// Arabic letters take their joined forms and the capitals are kerned.
TEST(NamesShaped, TheFontsOfTheMachineShapeTheNames) {
  const QFont plain = withDefaultShaping(FontLookup::systemFont(13));
  for (const ShapedName& shaped : kShapedNames) {
    if (shaped.onePicture) {
      EXPECT_EQ(glyphIndexesOf(shaped.name, plain).size(), 1) << shaped.what << " is not drawn as one picture";
    }
  }
  const QString arabic = kShapedNames[0].name;
  EXPECT_NE(glyphIndexesOf(arabic.left(1), plain).front(), glyphIndexesOf(arabic, plain).back())
      << "the Arabic letters are not joined";
  QFont unkerned = plain;
  unkerned.setKerning(false);
  EXPECT_NE(layoutDifference(QStringLiteral("AVATAR"), plain, unkerned), "") << "the capitals are not kerned";
}

// Every font of the windows lays out names of every script as Qt shapes
// them in its family by default: the same glyphs, the same width.
TEST(NamesShaped, EveryFontOfTheWindowsShapesNamesAsQtDoes) {
  for (const WindowFont& font : windowFonts()) {
    SCOPED_TRACE(font.source);
    for (const ShapedName& shaped : kShapedNames) {
      EXPECT_EQ(shapedOtherwiseThanQt(shaped.name, font.font), "") << shaped.what;
    }
  }
}

// Whether `font` draws every character of `text` itself, with no other
// font standing in.
bool drawsWholly(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return std::all_of(runs.begin(), runs.end(),
                     [&](const QGlyphRun& run) { return run.rawFont().familyName() == QFontInfo(font).family(); });
}

// The names' font is Inter with one substitution less: every name Inter
// draws is laid out as in Inter, glyph for glyph and as wide (its marks
// and kerning kept), but the x between digits, which Inter draws as "×".
TEST(NamesShaped, TheNamesFontIsInterButForTheXBetweenDigits) {
  ASSERT_NE(FontLookup::namesFontFamily(), QString()) << "the windows' copy of Inter is not registered";
  ASSERT_EQ(FontLookup::systemFontFamily(), FontLookup::namesFontFamily());
  for (QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
    SCOPED_TRACE(weight);
    const QFont names = FontLookup::systemFont(13, weight);
    const QFont inter = FontLookup::font(QStringLiteral("Inter"), weight, 13);
    ASSERT_TRUE(FontLookup::exists(names));
    ASSERT_TRUE(FontLookup::exists(inter));
    int drawnByInter = 0;
    for (const ShapedName& shaped : kShapedNames) {
      if (!drawsWholly(shaped.name, inter)) continue;
      ++drawnByInter;
      EXPECT_TRUE(drawsWholly(shaped.name, names)) << shaped.what;
      EXPECT_EQ(layoutDifference(shaped.name, names, inter), "") << shaped.what;
    }
    EXPECT_EQ(drawnByInter, 2) << "the accent and the capitals";

    const QString resolution = QStringLiteral("1920x1080");
    const QList<quint32> drawn = glyphIndexesOf(resolution, names);
    const QList<quint32> inInter = glyphIndexesOf(resolution, inter);
    ASSERT_EQ(drawn.size(), 9);
    ASSERT_EQ(inInter.size(), 9);
    EXPECT_EQ(drawn[4], glyphIndexesOf(QStringLiteral("x"), names).front());
    EXPECT_NE(inInter[4], drawn[4]) << "Inter itself no longer draws the x as another glyph: the test shows nothing";
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(drawn[i], inInter[i]) << "digit " << i;
  }
}

}  // namespace
