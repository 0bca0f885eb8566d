#pragma once

#include "uikit/CustomButton.h"

// A dialog's accent button; its look comes from its own settings.
class AccentButton : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
};
