#pragma once

#include "uikit/AttributedString.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Lays out and draws a button title: a styled text on one line (or wrapped,
// when its paragraph style wraps), in the font of the button for text
// without a font of its own. Paragraph style, baseline offset and shadow
// are read from the first styled range (ButtonTitleAttributes).
namespace ButtonTitleLayout {

// The size of the title on one line without a width limit.
QSizeF size(const AttributedString& title, const QFont& baseFont);

// Draws the title vertically centred in `rect`, its paragraph's indents and
// alignment applied across the rectangle's width, clipped or truncated by
// its line-break mode.
void draw(QPainter& painter, const AttributedString& title, const QFont& baseFont, const QRectF& rect);

}  // namespace ButtonTitleLayout
