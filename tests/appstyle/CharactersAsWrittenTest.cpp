#include <gtest/gtest.h>

#include <QFontInfo>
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

// Every font our windows draw text in, the text styles', the older screens'
// named fonts and the diagram's, draws each character of a name as itself.
TEST(CharactersAsWritten, EveryFontOfTheWindowsDrawsNamesAsWritten) {
  struct Font {
    std::string source;
    QFont font;
  };
  std::vector<Font> fonts;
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
  for (const Font& font : fonts) {
    SCOPED_TRACE(font.source);
    for (const QString& name : kNames) EXPECT_EQ(charactersNotAsWritten(name, font.font), "");
  }
}

}  // namespace
