#pragma once

#include "uikit/WindowDragPolicy.h"

#include "uikit/ZVBluredView.h"

// A blurred backdrop view a press on which moves its window.
class NSVisualEffectViewDrable : public WindowDragPolicyView<ZVBluredView, true> {
  Q_OBJECT

 public:
  explicit NSVisualEffectViewDrable(QWidget* parent = nullptr) : WindowDragPolicyView(parent) {}
};
