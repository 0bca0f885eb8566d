/*
 * Builds stylers for a whole text from a design text style, a colour and paragraph settings. The
 * overload for a design colour resolves it and hands over to the QColor one, which looks up the
 * style's data and sets everything on a new MarkupTextStyler under its default tag.
 */
#include "appstyle/TextStyleApplierGenerator.h"

#include "appstyle/MarkupTextStyler.h"

QFont TextStyleApplierGenerator::font(const QString& name, FigmaFontWeight weight, double size) {
  return TextStyleData::resolveFont(name, weight, size);
}

ParagraphStyle TextStyleApplierGenerator::paragraphStyle(TextAlignment alignment, std::optional<qreal> lineHeight,
                                                         LineBreakMode lineBreakMode) {
  ParagraphStyle style = ParagraphStyle::defaultParagraphStyle();
  style.alignment = alignment;
  // Equal limits pin the line height; without a value the default paragraph's own limits stay.
  if (lineHeight) {
    style.minimumLineHeight = lineHeight;
    style.maximumLineHeight = lineHeight;
  }
  style.lineBreakMode = lineBreakMode;
  return style;
}

std::shared_ptr<AttributedStringGenerator> TextStyleApplierGenerator::generator(
    FigmaColor figmaColor, FigmaTextStyle textStyle, TextAlignment alignment, LineBreakMode lineBreakMode,
    std::optional<float> kern) {
  return generator(nsColor(figmaColor), textStyle, alignment, lineBreakMode, kern);
}

std::shared_ptr<AttributedStringGenerator> TextStyleApplierGenerator::generator(
    const QColor& color, FigmaTextStyle textStyle, TextAlignment alignment, LineBreakMode lineBreakMode,
    std::optional<float> kern) {
  const TextStyleData& data = textStyleData(textStyle);
  // A kern from the caller is taken as it is, without the correction. A style kern of -0.2 with a
  // correction of 0.1 gives -0.1, while a passed 0 stays 0.
  const float chosenKern = kern.value_or(data.kern().value_or(0.0f) + kernCorrection(textStyle));
  const QString tag = MarkupTextStyler::DefaultTag();

  auto styler = std::make_shared<MarkupTextStyler>();
  styler->setParagraphStyle(paragraphStyle(alignment, data.lineHeight(), lineBreakMode), tag);
  // The font goes before the kern, so that the kern includes the font's
  // tracking correction.
  styler->setFont(data.font(), tag);
  styler->setForegroundColor(color, tag);
  styler->setKern(chosenKern, tag);
  return styler;
}
