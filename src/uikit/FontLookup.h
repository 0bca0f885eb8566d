#pragma once

#include <QFont>
#include <QString>

// Fonts as fontconfig has them installed. Qt hands out a substitute for a
// family it cannot find, so whether a font exists is judged by the family
// and weight Qt really matched.
namespace FontLookup {

// The family of the system font of our windows: the windows' copy of Inter
// (below), else Inter, else the desktop's general font.
QString systemFontFamily();

// The system font at a pixel size and weight.
QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// A font of a family and weight at a pixel size; it may not exist.
QFont font(const QString& family, QFont::Weight weight, int pixelSize);

// True when Qt matched the font's own family and weight, not a substitute.
bool exists(const QFont& font);

// True for a font made from the system font's family.
bool isSystemFont(const QFont& font);

// The family of the windows' copy of Inter, compiled into the program:
// Inter without its contextual alternates, which draw an x between digits
// as a multiplication sign and "->" as an arrow, so that "1920x1080" would
// read as a name no file has. Names are shaped in it as Qt shapes them
// (joined Arabic, one glyph for an emoji sequence, accents on their letter,
// kerning). Empty when the copy could not be registered.
QString namesFontFamily();

}  // namespace FontLookup
