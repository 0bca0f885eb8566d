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

// A font of a family and weight at a pixel size; it may not exist.
QFont font(const QString& family, QFont::Weight weight, int pixelSize);

// True when Qt matched the font's own family and weight, not a substitute.
bool exists(const QFont& font);

// True for a font made from the system font's family.
bool isSystemFont(const QFont& font);

}  // namespace FontLookup
