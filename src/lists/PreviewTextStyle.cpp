/*
 * Escapes the text and runs it through a generator made for the given colour, style and alignment,
 * so markup characters in a file name are not read as tags.
 */
#include "lists/PreviewTextStyle.h"

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/TextStyleApplierGenerator.h"

namespace PreviewTextStyle {

AttributedString styled(const QString& plainText, FigmaColor color, FigmaTextStyle style, TextAlignment alignment) {
  const auto generator =
      TextStyleApplierGenerator::generator(color, style, alignment, LineBreakMode::byTruncatingTail);
  return generator->convert(MarkupTextStyler::prepareString(plainText));
}

}  // namespace PreviewTextStyle
