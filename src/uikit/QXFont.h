#pragma once

#include <QFont>

#include "uikit/AttributedString.h"

class QPainter;

// The application's text fonts. Sizes are in device-independent pixels.
namespace QXFont {
// Turns font smoothing off for the text `painter` draws next: glyphs keep
// their grey-scale edges but get no sub-pixel (coloured) smoothing.
void prepareCurrentContextForTextDraw(QPainter& painter);
// `font` drawn without font smoothing.
QFont withoutFontSmoothing(QFont font);
// `text` drawn without font smoothing, whatever fonts its ranges set.
AttributedString withoutFontSmoothing(AttributedString text);
// The system's user-interface font at `size` pixels.
QFont QXFontWithSize(double size);
// The same in bold.
QFont QXBoldFontWithSize(double size);
}  // namespace QXFont
