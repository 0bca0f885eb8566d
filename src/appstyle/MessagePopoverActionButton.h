#pragma once

#include "uikit/HoverCustomButton.h"

// The action button of a message popover, on the "cellAction" images, with
// a bold 12 title in the main text colour.
class MessagePopoverActionButton : public HoverCustomButton {
  Q_OBJECT

 public:
  using HoverCustomButton::HoverCustomButton;

  void awakeFromNib() override;
  CustomButtonStyleModifierRef defaultStyleModifier() const override;
};
