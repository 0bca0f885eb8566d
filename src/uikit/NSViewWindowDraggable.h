#pragma once

#include "uikit/WindowDragPolicy.h"

#include <QWidget>

// A plain view a press on which moves its window.
class NSViewWindowDraggable : public WindowDragPolicyView<QWidget, true> {
  Q_OBJECT

 public:
  explicit NSViewWindowDraggable(QWidget* parent = nullptr) : WindowDragPolicyView(parent) {}
};
