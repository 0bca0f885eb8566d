#pragma once

#include "uikit/TransparentWindow.h"

// A transparent window that may take the keyboard and become the main
// window, although it has no title bar.
class TransparentWindowKeyMainAcceptable : public TransparentWindow {
  Q_OBJECT

 public:
  using TransparentWindow::TransparentWindow;

  virtual bool canBecomeKeyWindow() const { return true; }
  virtual bool canBecomeMainWindow() const { return true; }
};
