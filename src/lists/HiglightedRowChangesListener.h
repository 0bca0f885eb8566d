#pragma once

class QKeyEvent;

// What a folder outline view reports to the column that owns it. The
// sidebar's table reports through it too, but only its keys: the other
// reports do nothing unless overridden.
class HiglightedRowChangesListener {
 public:
  virtual ~HiglightedRowChangesListener() = default;
  // A key press, offered before the view's own handling; true when handled.
  virtual bool processKeyDownWith(QKeyEvent* event) = 0;
  // The row under the pointer changed; -1 for none.
  virtual void outlineViewDidChange(int /*row*/) {}
  // The browser made this outline the focus widget after a press in it.
  virtual void outlineBecomeFirstResponderOnMouseDownEvent() {}
  // A press arrived while the outline ignores the mouse.
  virtual void onDisabledOutlinePressed() {}
};
