#pragma once

#include "uikit/NSViewWindowDraggable.h"

// The review sheet's content background: the "reviewAndRemoveBakground"
// picture (when the application has one) under a translucent gradient
// border stroked twice, with corner radius 32. A press on it drags the main
// window.
class RemoveListUnderBlurView : public NSViewWindowDraggable {
 public:
  explicit RemoveListUnderBlurView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
