#pragma once

#include "uikit/HoverCustomButton.h"

// The maker's logo on the About window: a hover button with the
// pointing-hand cursor over its whole bounds.
class AboutZelvaneBtn : public HoverCustomButton {
  Q_OBJECT

 public:
  explicit AboutZelvaneBtn(QWidget* parent = nullptr);
};
