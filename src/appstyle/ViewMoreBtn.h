#pragma once

#include "uikit/CustomButton.h"

// The lists' plain view-more button: a medium 13-pixel system-font title.
class ViewMoreBtn : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
  CustomButtonStyleModifierRef defaultStyleModifier() const override;
};
