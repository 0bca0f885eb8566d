/*
 * Builds a one-run attributed string: font, colour and kern become a single character format laid
 * over the whole text.
 */
#include "accessview/GATextStyle.h"

#include "appstyle/TextAttributes.h"
#include "uikit/FontLookup.h"

AttributedString GATextStyle::attributed(const QString& text, int pixelSize, const QColor& color,
                                         std::optional<float> kern) {
  TextAttributes attributes;
  attributes.font = FontLookup::systemFont(pixelSize, QFont::Normal);
  attributes.foregroundColor = color;
  attributes.kern = kern;
  QTextLayout::FormatRange range;
  range.start = 0;
  // Length is in UTF-16 units, as QString counts them; empty text gives a run of length 0.
  range.length = static_cast<int>(text.size());
  range.format = attributes.charFormat();
  return AttributedString{text, {range}};
}
