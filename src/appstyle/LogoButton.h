#pragma once

#include "uikit/HoverCustomButton.h"

// The product logo as a button on the "logo" images, with the pointing-hand
// cursor.
class LogoButton : public HoverCustomButton {
  Q_OBJECT

 public:
  using HoverCustomButton::HoverCustomButton;
  void awakeFromNib() override;
};
