#pragma once

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/ParagraphStyle.h"
#include "uikit/AttributedString.h"

#include <QString>

// The preview's texts in a design style: a plain text (a file name, a count,
// a date) set whole in one style and colour, truncated at its tail. The
// text is escaped first, so "<" and "&" in a name show as they are.
namespace PreviewTextStyle {
AttributedString styled(const QString& plainText, FigmaColor color, FigmaTextStyle style,
                        TextAlignment alignment = TextAlignment::left);
}
