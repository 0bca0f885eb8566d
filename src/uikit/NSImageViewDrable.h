#pragma once

#include "uikit/WindowDragPolicy.h"

#include <QLabel>

// An image view a press on which moves its window.
class NSImageViewDrable : public WindowDragPolicyView<QLabel, true> {
  Q_OBJECT

 public:
  explicit NSImageViewDrable(QWidget* parent = nullptr) : WindowDragPolicyView(parent) {}
};
