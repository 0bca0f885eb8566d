/*
 * Finds out whether a compositing manager runs by asking the X server who owns one selection. The
 * constructors settle the connection and the screen; isRunning() asks anew at each call, so a
 * manager that starts or quits later is noticed.
 */
#include "uikit/X11CompositingManager.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>

X11CompositingManager::X11CompositingManager() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11) return;
  connection_ = x11->connection();
  screen_ = screenOfDisplay(qgetenv("DISPLAY"));
  onX11_ = connection_ != nullptr;
}

X11CompositingManager::X11CompositingManager(xcb_connection_t* connection, int screen)
    : connection_(connection), screen_(screen), onX11_(connection != nullptr) {}

bool X11CompositingManager::isRunning() const {
  if (!onX11_) return true;
  const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen_);
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
  if (!atom) return false;
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom->atom), nullptr);
  const bool running = owner && owner->owner != XCB_NONE;
  // XCB hands its replies to the caller, who frees them; free() accepts a null owner.
  std::free(owner);
  std::free(atom);
  return running;
}

int X11CompositingManager::screenOfDisplay(const QByteArray& display) {
  const int colon = display.lastIndexOf(':');
  if (colon < 0) return 0;
  // Searched from the last colon on, so dots in the host part do not count: "a.b:0.1" gives 1, and
  // ":0" gives 0.
  const int dot = display.indexOf('.', colon);
  if (dot < 0) return 0;
  bool ok = false;
  const int screen = display.mid(dot + 1).toInt(&ok);
  return ok && screen >= 0 ? screen : 0;
}
