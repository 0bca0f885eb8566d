#pragma once

#include "appstyle/FigmaTextStyle.h"
#include "uikit/CustomButtonStyleModifier.h"

// A button title in a design text style: its font, then its kern plus the
// style's kern correction (no kern change for a style without kern). Themed
// buttons start their style modifiers with it.
CustomButtonStyleModifierRef customButtonStyle(FigmaTextStyle style);
