#pragma once

#include "uikit/WindowWithCustomControls.h"

// A window with its own controls that always offers only the close button,
// takes the keyboard and moves by its background.
class WindowWithCustomControlsCanBecomeKeyWindow : public WindowWithCustomControls {
  Q_OBJECT

 public:
  explicit WindowWithCustomControlsCanBecomeKeyWindow(const QRect& contentRect, QWidget* parent = nullptr)
      : WindowWithCustomControls(contentRect, WindowStyleMask::titled | WindowStyleMask::closable, parent) {
    setMovableByWindowBackground(true);
  }

  bool canBecomeKeyWindow() const override { return true; }
};
