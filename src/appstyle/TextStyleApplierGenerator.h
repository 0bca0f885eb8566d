#pragma once

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/ParagraphStyle.h"
#include "uikit/AttributedStringGenerator.h"

#include <QColor>
#include <QFont>
#include <memory>
#include <optional>

// Ready stylers for a whole text in one design text style and colour.
class TextStyleApplierGenerator {
 public:
  static QFont font(const QString& name, FigmaFontWeight weight, double size);
  // The default paragraph with the alignment, a fixed line height when one
  // is given, and the line-break mode.
  static ParagraphStyle paragraphStyle(TextAlignment alignment = TextAlignment::left,
                                       std::optional<qreal> lineHeight = std::nullopt,
                                       LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail);

  // A styler that sets the whole text in the style and colour. Without a
  // kern of its own the style's kern plus its kern correction is used.
  static std::shared_ptr<AttributedStringGenerator> generator(
      FigmaColor figmaColor, FigmaTextStyle textStyle, TextAlignment alignment = TextAlignment::left,
      LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail, std::optional<float> kern = std::nullopt);
  static std::shared_ptr<AttributedStringGenerator> generator(
      const QColor& color, FigmaTextStyle textStyle, TextAlignment alignment = TextAlignment::left,
      LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail, std::optional<float> kern = std::nullopt);
};
