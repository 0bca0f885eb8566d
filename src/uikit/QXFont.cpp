/*
 * Builds the system font at a pixel size and turns sub-pixel smoothing off in fonts, styled text
 * and painters, of which only the painter is changed in place.
 */
#include "uikit/QXFont.h"

#include "uikit/FontLookup.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace QXFont {

QFont withoutFontSmoothing(QFont font) {
  // The flag is added to the strategy bits already set, so those survive.
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
  return font;
}

AttributedString withoutFontSmoothing(AttributedString text) {
  for (QTextLayout::FormatRange& range : text.formats) {
    range.format.setFontStyleStrategy(QFont::StyleStrategy(range.format.fontStyleStrategy() | QFont::NoSubpixelAntialias));
  }
  return text;
}

void prepareCurrentContextForTextDraw(QPainter& painter) {
  painter.setFont(withoutFontSmoothing(painter.font()));
}

// Rounds to the nearest pixel, but never below one: 12.5 gives 13 and 0.2 gives 1.
QFont QXFontWithSize(double size) {
  QFont font(FontLookup::systemFontFamily());
  // Qt fonts take whole pixels; anything below one pixel is still drawn.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  return font;
}

QFont QXBoldFontWithSize(double size) {
  QFont font = QXFontWithSize(size);
  font.setWeight(QFont::Bold);
  return font;
}

}  // namespace QXFont
