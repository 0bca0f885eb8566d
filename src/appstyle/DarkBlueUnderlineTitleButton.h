/*
 * Supplies the base button with one constant opaque colour, which the base asks for again on
 * awakeFromNib and on each new title.
 */
#pragma once

#include "appstyle/ColoredUnderlineTitleButton.h"
#include "uikit/ColorExtra.h"

// The older link button in dark blue (46, 108, 182).
class DarkBlueUnderlineTitleButton : public ColoredUnderlineTitleButton {
  Q_OBJECT

 public:
  using ColoredUnderlineTitleButton::ColoredUnderlineTitleButton;

 protected:
  QColor classColor() const override { return ColorExtra::properColorWithRed(46 / 255.0, 108 / 255.0, 182 / 255.0, 1); }
};
