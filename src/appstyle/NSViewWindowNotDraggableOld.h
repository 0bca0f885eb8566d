#pragma once

#include "uikit/WindowDragPolicy.h"

// A plain view a press on which never moves its window (the older screens' kind).
class NSViewWindowNotDraggableOld : public WindowDragPolicyView<QWidget, false> {
  Q_OBJECT

 public:
  explicit NSViewWindowNotDraggableOld(QWidget* parent = nullptr) : WindowDragPolicyView(parent) {}
};
