#pragma once

#include "uikit/CustomButton.h"

// The support dialog's check box; its look comes from its own settings.
class SupportDialogCheckbox : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
};
