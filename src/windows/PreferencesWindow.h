#pragma once

#include "uikit/WindowWithCustomControlsCanBecomeKeyWindow.h"

#include <functional>

// The Preferences window: frameless and translucent, with only its own close
// control at (24, 18); Escape closes it, and closing only hides it. Keys the
// content leaves go to a handler first (the tab shortcuts).
class PreferencesWindow : public WindowWithCustomControlsCanBecomeKeyWindow {
  Q_OBJECT

 public:
  using KeyHandler = std::function<bool(const QKeyEvent&)>;

  explicit PreferencesWindow(const QRect& contentRect, QWidget* parent = nullptr);

  bool canBecomeKeyWindow() const override { return true; }
  // Answers whether it took the key.
  void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KeyHandler keyHandler_;
};
