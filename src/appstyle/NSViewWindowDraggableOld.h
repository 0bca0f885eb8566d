#pragma once

#include "uikit/WindowDragPolicy.h"

// A plain view a press on which moves its window (the older screens' kind).
class NSViewWindowDraggableOld : public WindowDragPolicyView<QWidget, true> {
  Q_OBJECT

 public:
  explicit NSViewWindowDraggableOld(QWidget* parent = nullptr) : WindowDragPolicyView(parent) {}
};
