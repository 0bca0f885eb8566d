#pragma once

class QKeyEvent;

// Gets the first chance at every key pressed in the main window (the
// diagram); answers true when it handled the key.
class AppMainWindowListener {
 public:
  virtual ~AppMainWindowListener() = default;
  virtual bool appMainWindowWithHandle(QKeyEvent* event) = 0;
};
