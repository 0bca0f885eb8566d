/*
 * Turns the style's fields into title attributes and writes them into the normal and pressed title
 * generators. Each generator's current set is read, altered and written back whole, so what the
 * style leaves out stays. Titles already converted do not change; the button must convert them
 * again afterwards.
 */
#include "uikit/CustomButtonStyle.h"

#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonAttributedStringGenerator.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"

void CustomButtonStyle::apply(CustomButtonAttributedStringGenerator& normal,
                              CustomButtonAttributedStringGenerator& alternate) {
  paragraphStyle_ = ButtonParagraphStyle::defaultParagraphStyle();
  paragraphStyle_.alignment = alignment_;
  paragraphStyle_.headIndent = headIndent_;
  paragraphStyle_.firstLineHeadIndent = headIndent_;
  // The style counts the tail indent inward, while the paragraph style takes it negative: 6 here
  // becomes -6.
  paragraphStyle_.tailIndent = -tailIndent_;
  paragraphStyle_.lineBreakMode = lineBreakMode_;
  paragraphStyle_.tighteningFactorForTruncation = tighteningFactorForTruncation_;
  paragraphStyle_.allowsDefaultTighteningForTruncation = allowsDefaultTighteningForTruncation_;

  ButtonTitleAttributes normalAttributes = normal.attributes();
  ButtonTitleAttributes alternateAttributes = alternate.attributes();
  // Without a font, or a kern below, the generators keep the one they have; the other attributes
  // are overwritten, even by an empty shadow.
  if (font_) {
    normalAttributes.font = font_;
    alternateAttributes.font = font_;
  }
  normalAttributes.foregroundColor = textColor_;
  alternateAttributes.foregroundColor = alternateTextColor_.value_or(textColor_);
  normalAttributes.baselineOffset = alternateAttributes.baselineOffset = fontBaselineOffset_;
  normalAttributes.underlineStyle = alternateAttributes.underlineStyle = underlineStyle_;
  normalAttributes.paragraphStyle = alternateAttributes.paragraphStyle = paragraphStyle_;
  if (kern_) {
    normalAttributes.kern = kern_;
    alternateAttributes.kern = kern_;
  }
  normalAttributes.shadow = shadow_;
  // A pressed title without its own shadow takes the normal one, like the text colour above.
  alternateAttributes.shadow = alternateShadow_ ? alternateShadow_ : shadow_;
  normal.setAttributes(std::move(normalAttributes));
  alternate.setAttributes(std::move(alternateAttributes));
}

CustomButtonStyleModifierRef CustomButtonStyle::compoundModifier(
    const std::vector<CustomButtonStyleDefaultModifier>& modifiers) {
  std::vector<CustomButtonStyleModifierRef> list;
  for (const CustomButtonStyleDefaultModifier& modifier : modifiers) {
    list.push_back(std::make_shared<CustomButtonStyleDefaultModifier>(modifier));
  }
  return std::make_shared<CompoundCustomButtonStyleModifier>(std::move(list));
}
