#pragma once

#include "uikit/HoverCustomButton.h"

// The lists' view-more button on its "viewMore_btn" images.
class ViewMoreButton : public HoverCustomButton {
  Q_OBJECT

 public:
  using HoverCustomButton::HoverCustomButton;
  CustomButtonStyleModifierRef defaultStyleModifier() const override;
  void awakeFromNib() override;
};
