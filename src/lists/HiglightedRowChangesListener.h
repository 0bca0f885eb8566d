#pragma once

class QKeyEvent;

// What a folder outline view reports to the column that owns it.
class HiglightedRowChangesListener {
 public:
  virtual ~HiglightedRowChangesListener() = default;
  // The row under the pointer changed; -1 for none.
  virtual void outlineViewDidChange(int row) = 0;
  // A key press, offered before the view's own handling; true when handled.
  virtual bool processKeyDownWith(QKeyEvent* event) = 0;
  // The browser made this outline the focus widget after a press in it.
  virtual void outlineBecomeFirstResponderOnMouseDownEvent() = 0;
  // A press arrived while the outline ignores the mouse.
  virtual void onDisabledOutlinePressed() = 0;
};
