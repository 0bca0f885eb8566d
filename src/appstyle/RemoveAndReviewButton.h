#pragma once

#include "uikit/HoverCustomButton.h"

// The Selected list's main action button on the "main_action_btn" images.
class RemoveAndReviewButton : public HoverCustomButton {
  Q_OBJECT

 public:
  using HoverCustomButton::HoverCustomButton;
  CustomButtonStyleModifierRef defaultStyleModifier() const override;
  CustomButtonStyleModifierRef styleModifier(State state) const override;
  // Installs the three state looks again and shows the current one.
  void applyStandardTypeModifiers();
};
