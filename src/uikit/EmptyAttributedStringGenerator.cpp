/*
 * Hands text through unchanged, without styled ranges, and escapes nothing because no markup is
 * read.
 */
#include "uikit/EmptyAttributedStringGenerator.h"

AttributedString EmptyAttributedStringGenerator::convert(const QString& text) const {
  return AttributedString{text, {}};
}

QString EmptyAttributedStringGenerator::escape(const QString& text) const {
  return text;
}
