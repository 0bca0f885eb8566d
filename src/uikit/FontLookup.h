#pragma once

#include <QFont>
#include <QString>

// Fonts as fontconfig has them installed. Qt hands out a substitute for a
// family it cannot find, so whether a font exists is judged by the family
// and weight Qt really matched.
namespace FontLookup {

// The family of the system font of our windows: Inter, or the desktop's
// general font where Inter is not installed.
QString systemFontFamily();

// The system font at a pixel size and weight.
QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// A font of a family and weight at a pixel size; it may not exist. It
// draws its characters as written (below).
QFont font(const QString& family, QFont::Weight weight, int pixelSize);

// `font` drawing every character as its own glyph. Inter's contextual
// alternates draw an x between digits as a multiplication sign, so that
// "1920x1080" would read as a name no file has. Qt before 6.7 cannot turn
// one OpenType feature off, so the text is not shaped where its script
// does not need it (Latin, Greek, Cyrillic, digits and signs); pair
// kerning goes with it. Scripts that need shaping are still shaped.
QFont drawingCharactersAsWritten(QFont font);

// True when Qt matched the font's own family and weight, not a substitute.
bool exists(const QFont& font);

// True for a font made from the system font's family.
bool isSystemFont(const QFont& font);

}  // namespace FontLookup
