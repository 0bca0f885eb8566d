#pragma once

#include <QByteArray>

#include "uikit/CompositingManager.h"

struct xcb_connection_t;

// Asks the X server whether a compositing manager runs: one does while some
// client owns the selection _NET_WM_CM_S<screen>. The application's own
// connection is used unless one is given; other display servers (Wayland,
// offscreen) always blend.
class X11CompositingManager : public CompositingManager {
 public:
  // The connection of the running application when it is on X11.
  X11CompositingManager();
  // A connection of the caller's, on screen `screen`; it stays the caller's.
  X11CompositingManager(xcb_connection_t* connection, int screen);

  bool isRunning() const override;

  // The screen number of a DISPLAY value ("host:display.screen"), 0 when it
  // names none.
  static int screenOfDisplay(const QByteArray& display);

 private:
  xcb_connection_t* connection_ = nullptr;
  int screen_ = 0;
  bool onX11_ = false;
};
