#pragma once

#include "uikit/CustomButton.h"

// The preview's show-in-file-manager link: a link-blue title, a darker blue
// while pressed, and the pointing-hand cursor.
class ShowInFinderButton : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;
  CustomButtonStyleModifierRef defaultStyleModifier() const override;
  void awakeFromNib() override;
};
