#pragma once

#include "uikit/CustomButton.h"

// A dialog button drawn on inverted backgrounds; its look comes from its
// own settings.
class StandardButtonWithInvertedBackgrounds : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
};
