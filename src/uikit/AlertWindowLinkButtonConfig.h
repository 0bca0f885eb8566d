#pragma once

#include "uikit/CustomButtonStyleModifier.h"

// The look of an alert's link button.
struct AlertWindowLinkButtonConfig {
  CustomButtonStyleModifierRef style;
};
