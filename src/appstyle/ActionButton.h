#pragma once

#include "uikit/CustomButton.h"

// A dialog button that can be switched between the standard and the accent
// look; both switches leave the look its own settings give.
class ActionButton : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
  void applyStandardButtonStyle() {}
  void applyAccentButtonStyle() {}
};
