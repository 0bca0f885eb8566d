#pragma once

#include "appstyle/ColoredUnderlineTitleButton.h"
#include "uikit/ColorExtra.h"

// The older link button: an underlined title in blue (50, 105, 156).
class LinkButton : public ColoredUnderlineTitleButton {
  Q_OBJECT

 public:
  using ColoredUnderlineTitleButton::ColoredUnderlineTitleButton;

 protected:
  QColor classColor() const override { return ColorExtra::properColorWithRed(50 / 255.0, 105 / 255.0, 156 / 255.0, 1); }
};
