#pragma once

#include <QMouseEvent>
#include <QWidget>

// Whether a press on a view moves its window. Qt hands a press the widget
// under the pointer does not take on to its parent, so the nearest view
// that has a policy decides: a draggable one lets the press move the window
// once the pointer is dragged, one that is not draggable keeps the press so
// that no view below moves it.
namespace WindowDragPolicy {

// Acts on a press that reached `view` by the view's answer `canMoveWindow`.
void handleMouseDown(QWidget& view, QMouseEvent* event, bool canMoveWindow);

}  // namespace WindowDragPolicy

// A `Base` view with a fixed answer to whether a press on it moves its
// window; subclasses keep the answer unless they give their own.
template <typename Base, bool canMoveWindow>
class WindowDragPolicyView : public Base {
 public:
  using Base::Base;

  virtual bool mouseDownCanMoveWindow() const { return canMoveWindow; }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    WindowDragPolicy::handleMouseDown(*this, event, mouseDownCanMoveWindow());
  }
};
