/*
 * Converts button title attributes to a QTextCharFormat and back. Writing stores each present
 * attribute under a property number of its own and, where Qt can draw the effect, sets Qt's own
 * property as well. Reading takes the presence of a property as the sign that its optional was
 * filled, so absent attributes stay absent on the way back. The foreground colour is the
 * exception: it travels only in Qt's foreground brush.
 */
#include "uikit/ButtonTitleAttributes.h"

namespace {

// Character-format properties of the attributes Qt has no slot for. They stay
// clear of the ones other parts of the application use.
enum Property {
  // The following names count up by one from here, ending with ShadowColorProperty at UserProperty
  // + 0x20D.
  FontProperty = QTextFormat::UserProperty + 0x200,
  BaselineOffsetProperty,
  UnderlineStyleProperty,
  KernProperty,
  AlignmentProperty,
  HeadIndentProperty,
  FirstLineHeadIndentProperty,
  TailIndentProperty,
  LineBreakModeProperty,
  TighteningFactorProperty,
  AllowsTighteningProperty,
  ShadowOffsetProperty,
  ShadowBlurRadiusProperty,
  ShadowColorProperty,
};

// Writes the whole style or none of it, which lets from() test AlignmentProperty alone.
void writeParagraphStyle(QTextCharFormat& format, const ButtonParagraphStyle& style) {
  format.setProperty(AlignmentProperty, static_cast<int>(style.alignment));
  format.setProperty(HeadIndentProperty, style.headIndent);
  format.setProperty(FirstLineHeadIndentProperty, style.firstLineHeadIndent);
  format.setProperty(TailIndentProperty, style.tailIndent);
  format.setProperty(LineBreakModeProperty, static_cast<int>(style.lineBreakMode));
  format.setProperty(TighteningFactorProperty, style.tighteningFactorForTruncation);
  format.setProperty(AllowsTighteningProperty, style.allowsDefaultTighteningForTruncation);
}

// A property that was not written reads as 0 or false, not as the struct's default (the tightening
// factor would be 0 instead of 0.05), so call this only for a format that went through
// writeParagraphStyle.
ButtonParagraphStyle readParagraphStyle(const QTextCharFormat& format) {
  ButtonParagraphStyle style;
  style.alignment = static_cast<ButtonParagraphStyle::Alignment>(format.intProperty(AlignmentProperty));
  style.headIndent = format.doubleProperty(HeadIndentProperty);
  style.firstLineHeadIndent = format.doubleProperty(FirstLineHeadIndentProperty);
  style.tailIndent = format.doubleProperty(TailIndentProperty);
  style.lineBreakMode = static_cast<ButtonParagraphStyle::LineBreakMode>(format.intProperty(LineBreakModeProperty));
  style.tighteningFactorForTruncation = static_cast<float>(format.doubleProperty(TighteningFactorProperty));
  style.allowsDefaultTighteningForTruncation = format.boolProperty(AllowsTighteningProperty);
  return style;
}

}  // namespace

QTextCharFormat ButtonTitleAttributes::charFormat() const {
  QTextCharFormat format;
  if (font) {
    format.setFont(*font);
    // setFont spreads the font over separate format properties; the whole font is kept beside them
    // so that from() gives back the same QFont.
    format.setProperty(FontProperty, *font);
  }
  if (foregroundColor) format.setForeground(*foregroundColor);
  if (baselineOffset) format.setProperty(BaselineOffsetProperty, *baselineOffset);
  if (underlineStyle) {
    format.setProperty(UnderlineStyleProperty, *underlineStyle);
    // Qt's flag only knows on and off. A style of 9 draws one line, while the property above still
    // returns 9.
    format.setFontUnderline(*underlineStyle != 0);
  }
  if (paragraphStyle) writeParagraphStyle(format, *paragraphStyle);
  if (kern) {
    format.setProperty(KernProperty, *kern);
    // Letter spacing is a percentage by default, so without this a kern of 2 would mean 2 percent
    // instead of 2 pixels.
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(*kern);
  }
  if (shadow) {
    format.setProperty(ShadowOffsetProperty, shadow->offset);
    format.setProperty(ShadowBlurRadiusProperty, shadow->blurRadius);
    format.setProperty(ShadowColorProperty, shadow->color);
  }
  return format;
}

ButtonTitleAttributes ButtonTitleAttributes::from(const QTextCharFormat& format) {
  ButtonTitleAttributes attributes;
  if (format.hasProperty(FontProperty)) attributes.font = format.property(FontProperty).value<QFont>();
  if (format.hasProperty(QTextFormat::ForegroundBrush)) attributes.foregroundColor = format.foreground().color();
  if (format.hasProperty(BaselineOffsetProperty)) {
    attributes.baselineOffset = static_cast<float>(format.doubleProperty(BaselineOffsetProperty));
  }
  if (format.hasProperty(UnderlineStyleProperty)) attributes.underlineStyle = format.intProperty(UnderlineStyleProperty);
  if (format.hasProperty(AlignmentProperty)) attributes.paragraphStyle = readParagraphStyle(format);
  if (format.hasProperty(KernProperty)) attributes.kern = static_cast<float>(format.doubleProperty(KernProperty));
  // The colour stands for all three shadow properties, which charFormat writes together.
  if (format.hasProperty(ShadowColorProperty)) {
    attributes.shadow = ButtonShadow{format.property(ShadowOffsetProperty).toPointF(),
                                     format.doubleProperty(ShadowBlurRadiusProperty),
                                     format.colorProperty(ShadowColorProperty)};
  }
  return attributes;
}
