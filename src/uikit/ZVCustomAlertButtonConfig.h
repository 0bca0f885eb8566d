#pragma once

#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

// The look of an alert's response button: a change of its style and its
// normal, hovered and pressed images.
struct ZVCustomAlertButtonConfig {
  CustomButtonStyleModifierRef style;
  HoverCustomButton::ImagesSet imagesSet;

  // A style change that changes nothing, and no images.
  static ZVCustomAlertButtonConfig empty();
};
