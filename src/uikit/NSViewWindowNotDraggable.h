#pragma once

#include "uikit/WindowDragPolicy.h"

#include <QWidget>

// A plain view a press on which never moves its window, whatever lies below.
class NSViewWindowNotDraggable : public WindowDragPolicyView<QWidget, false> {
  Q_OBJECT

 public:
  explicit NSViewWindowNotDraggable(QWidget* parent = nullptr) : WindowDragPolicyView(parent) {}
};
