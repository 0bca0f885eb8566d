/*
 * Layers sets of optional text attributes and turns the result into a Qt character format. A
 * caller puts an inner set over an outer one, then converts the merged set. Attributes that Qt has
 * no slot for travel as user properties, which a view reads back from the format. An attribute
 * without a value writes nothing to the format.
 */
#include "appstyle/TextAttributes.h"

#include "appstyle/TextFormatProperty.h"

#include <QFontInfo>

namespace {

template <typename T>
void takeIfPresent(std::optional<T>& target, const std::optional<T>& source) {
  if (source) {
    target = source;
  }
}

// Qt wants the baseline offset as a percentage of the font's height.
qreal baselinePercentage(float offset, const std::optional<QFont>& font) {
  // QFontInfo gives the size of the font actually matched, so a font set in points works too.
  // Without a font the application's default one is measured. An offset of 2 at 16 pixels gives
  // 12.5 percent.
  const int pixelSize = QFontInfo(font.value_or(QFont())).pixelSize();
  return pixelSize > 0 ? offset * 100.0 / pixelSize : 0.0;
}

}  // namespace

TextAttributes TextAttributes::overriddenBy(const TextAttributes& inner) const {
  // Each attribute is replaced whole: an inner font that differs only in weight also replaces the
  // outer family and size.
  TextAttributes result = *this;
  takeIfPresent(result.font, inner.font);
  takeIfPresent(result.kern, inner.kern);
  takeIfPresent(result.foregroundColor, inner.foregroundColor);
  takeIfPresent(result.backgroundColor, inner.backgroundColor);
  takeIfPresent(result.paragraphStyle, inner.paragraphStyle);
  takeIfPresent(result.link, inner.link);
  takeIfPresent(result.cursor, inner.cursor);
  takeIfPresent(result.shadow, inner.shadow);
  takeIfPresent(result.underlineStyle, inner.underlineStyle);
  takeIfPresent(result.baselineOffset, inner.baselineOffset);
  takeIfPresent(result.strikethroughStyle, inner.strikethroughStyle);
  return result;
}

bool TextAttributes::isEmpty() const {
  return *this == TextAttributes{};
}

QTextCharFormat TextAttributes::charFormat() const {
  QTextCharFormat format;
  if (font) {
    // Only properties set explicitly on the font are copied; the others stay open to the format
    // underneath.
    format.setFont(*font, QTextCharFormat::FontPropertiesSpecifiedOnly);
  }
  if (kern) {
    // This comes after setFont, which would otherwise replace the kern with letter spacing set on
    // the font itself.
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(*kern);
  }
  if (foregroundColor) {
    format.setForeground(*foregroundColor);
  }
  if (backgroundColor) {
    format.setBackground(*backgroundColor);
  }
  if (paragraphStyle) {
    paragraphStyle->writeTo(format);
  }
  if (link) {
    format.setAnchor(true);
    format.setAnchorHref(link->toString());
  }
  if (cursor) {
    format.setProperty(CursorShapeProperty, static_cast<int>(*cursor));
  }
  if (shadow) {
    format.setProperty(ShadowColorProperty, shadow->color);
    format.setProperty(ShadowOffsetProperty, shadow->offset);
    format.setProperty(ShadowBlurRadiusProperty, shadow->blurRadius);
  }
  if (underlineStyle) {
    format.setUnderlineStyle(*underlineStyle != 0 ? QTextCharFormat::SingleUnderline
                                                  : QTextCharFormat::NoUnderline);
  }
  if (baselineOffset) {
    format.setProperty(BaselineOffsetPixelsProperty, *baselineOffset);
    format.setBaselineOffset(baselinePercentage(*baselineOffset, font));
  }
  if (strikethroughStyle) {
    format.setFontStrikeOut(*strikethroughStyle != 0);
  }
  return format;
}

std::optional<Qt::CursorShape> TextAttributes::cursorIn(const QTextCharFormat& format) {
  // Without this check a missing property would read as 0, which is Qt::ArrowCursor, and plain
  // text would seem to ask for an arrow.
  if (!format.hasProperty(CursorShapeProperty)) {
    return std::nullopt;
  }
  return static_cast<Qt::CursorShape>(format.intProperty(CursorShapeProperty));
}
