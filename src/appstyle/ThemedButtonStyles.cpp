/*
 * Composes button style modifiers from design text styles, design colours and named images. Title
 * styles put a list of changes on top of a text style, and state styles choose the images and
 * title colour for one button state. The functions keep no state, and their results are shared
 * pointers that a button can hold on to.
 */
#include "appstyle/ThemedButtonStyles.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/ResourceImages.h"

namespace ThemedButtonStyles {

CustomButtonStyleModifierRef titleStyle(FigmaTextStyle style,
                                        const std::vector<CustomButtonStyleDefaultModifier>& changes) {
  // The text style stands first and the changes after it, so that a change can override what the
  // text style sets.
  return std::make_shared<CompoundCustomButtonStyleModifier>(
      std::vector<CustomButtonStyleModifierRef>{customButtonStyle(style), CustomButtonStyle::compoundModifier(changes)});
}

CustomButtonStyleModifierRef imageButtonTitleStyle() {
  using Modifier = CustomButtonStyleDefaultModifier;
  return titleStyle(FigmaTextStyle::style0, {Modifier::textMargin(20, 20),
                                             Modifier::textColor(nsColor(FigmaColor::text_main_100percents)),
                                             Modifier::baseLineOffset(-0.5f)});
}

// The base name "viewMore_btn" leads to "viewMore_btn_hover" while hovered. The normal and hovered
// states share the "_click" image as their alternate, so a press looks the same from either.
CustomButtonStyleModifierRef imageButtonStateStyle(const QString& baseName, HoverCustomButton::State state) {
  using Modifier = CustomButtonStyleDefaultModifier;
  const auto image = [&](const char* suffix) { return ResourceImages::imageNamed(baseName + QLatin1String(suffix)); };
  switch (state) {
    case HoverCustomButton::State::normal:
      return CustomButtonStyle::compoundModifier({Modifier::customImage(image("")),
                                                  Modifier::customAlternateImage(image("_click")),
                                                  Modifier::textColor(nsColor(FigmaColor::text_main_100percents))});
    case HoverCustomButton::State::hovered:
      return CustomButtonStyle::compoundModifier({Modifier::customImage(image("_hover")),
                                                  Modifier::customAlternateImage(image("_click")),
                                                  Modifier::textColor(nsColor(FigmaColor::text_main_100percents))});
    case HoverCustomButton::State::disabled:
      // Full opacity keeps the button from being faded a second time, as its image and text colour
      // already show that it is disabled.
      return CustomButtonStyle::compoundModifier(
          {Modifier::customImage(image("_disable")), Modifier::customAlternateImage(image("_disable")),
           Modifier::textColor(nsColor(FigmaColor::text_disable_40percents)),
           Modifier::alphaValueForDisabledState(1.0)});
  }
  // A state without a case above gets a null modifier, so a new state needs its own case.
  return nullptr;
}

}  // namespace ThemedButtonStyles
