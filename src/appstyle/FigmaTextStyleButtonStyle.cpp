/*
 * Turns a text style into one compound button modifier, font first.
 */
#include "appstyle/FigmaTextStyleButtonStyle.h"

#include "uikit/CustomButtonStyle.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"

CustomButtonStyleModifierRef customButtonStyle(FigmaTextStyle style) {
  const TextStyleData& data = textStyleData(style);
  std::vector<CustomButtonStyleDefaultModifier> modifiers{CustomButtonStyleDefaultModifier::font(data.font())};
  // The test is for presence, not value: a style whose kern is 0 still gets its correction added.
  if (const std::optional<float> kern = data.kern()) {
    modifiers.push_back(CustomButtonStyleDefaultModifier::kern(*kern + kernCorrection(style)));
  }
  return CustomButtonStyle::compoundModifier(modifiers);
}
