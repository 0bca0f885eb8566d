#pragma once

#include <QTextFormat>

// Character-format properties for the text attributes QTextCharFormat has no
// slot of its own for. Views read them back to set the hover cursor, draw a
// shadow or lay the paragraph out.
enum TextFormatProperty {
  CursorShapeProperty = QTextFormat::UserProperty + 1,
  ShadowColorProperty,
  ShadowOffsetProperty,
  ShadowBlurRadiusProperty,
  BaselineOffsetPixelsProperty,
  ParagraphAlignmentProperty,
  ParagraphLineBreakModeProperty,
  ParagraphMinimumLineHeightProperty,
  ParagraphMaximumLineHeightProperty,
  ParagraphAllowsTighteningProperty,
};
