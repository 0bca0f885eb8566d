#pragma once

#include "uikit/CustomButton.h"

// The button the Preferences window's toolbar is declared with; its look is
// the inherited CustomButton style, it adds nothing of its own.
class PreferencesToolBarButton : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
};
