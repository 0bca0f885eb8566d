#pragma once

#include "appstyle/FigmaTextStyle.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/HoverCustomButton.h"

#include <QString>
#include <vector>

// The style modifiers the themed buttons are made of.
namespace ThemedButtonStyles {

// The title in a design text style, then the given changes in order.
CustomButtonStyleModifierRef titleStyle(FigmaTextStyle style,
                                        const std::vector<CustomButtonStyleDefaultModifier>& changes);

// The title of the two image buttons: text style 0 between margins of 20,
// in the main text colour, half a pixel low.
CustomButtonStyleModifierRef imageButtonTitleStyle();

// The look of an image button in one state. Its images follow one naming
// rule: `baseName` normally, with "_hover" while hovered, "_click" while
// pressed and "_disable" while disabled (also when pressed then). The title
// is in the main text colour, dimmed to the disabled text colour while
// disabled; the disabled image is shown at full opacity.
CustomButtonStyleModifierRef imageButtonStateStyle(const QString& baseName, HoverCustomButton::State state);

}  // namespace ThemedButtonStyles
