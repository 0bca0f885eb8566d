#pragma once

#include "uikit/HoverCustomButton.h"

// The show-details button of the results after a removal, on the
// "cancelBtn" images.
class CancelButton : public HoverCustomButton {
  Q_OBJECT

 public:
  using HoverCustomButton::HoverCustomButton;
  CustomButtonStyleModifierRef defaultStyleModifier() const override;
  CustomButtonStyleModifierRef styleModifier(State state) const override;
};
