#pragma once

#include "uikit/CustomButton.h"

// A dialog's plain button; its look comes from its own settings.
class StandardButton : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
};
