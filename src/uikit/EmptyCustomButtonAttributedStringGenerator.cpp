/*
 * Gives a title one format range over its whole length, so "Save" gets start 0 and length 4, or no
 * range when no attribute is set.
 */
#include "uikit/EmptyCustomButtonAttributedStringGenerator.h"

AttributedString EmptyCustomButtonAttributedStringGenerator::convert(const QString& text) const {
  if (attributes_.isEmpty()) return AttributedString{text, {}};
  return AttributedString{text, {QTextLayout::FormatRange{0, static_cast<int>(text.size()), attributes_.charFormat()}}};
}
