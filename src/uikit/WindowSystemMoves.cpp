#include "uikit/WindowSystemMoves.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Asks an X window manager to move `window` as the freedesktop.org window
// manager hints say (_NET_WM_MOVERESIZE), giving the point where the drag
// began as the pointer's start: Qt gives the pointer's place at the call,
// so the travel before it would be lost.
bool startX11MoveFrom(QWindow& window, QPoint globalPress) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !window.screen()) return false;
  const xcb_atom_t moveResize = atomNamed(connection, "_NET_WM_MOVERESIZE");
  if (moveResize == XCB_ATOM_NONE) return false;
  // The message speaks in the screen's own pixels.
  const double scale = window.devicePixelRatio();
  const QPoint origin = window.screen()->geometry().topLeft();
  const QPoint native = origin + (QPointF(globalPress - origin) * scale).toPoint();
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = xcb_window_t(window.winId());
  message.type = moveResize;
  message.data.data32[0] = uint32_t(native.x());
  message.data.data32[1] = uint32_t(native.y());
  message.data.data32[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
  message.data.data32[3] = XCB_BUTTON_INDEX_1;
  message.data.data32[4] = 1;  // from an application
  // The press's own grab would keep the pointer from the window manager.
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  return true;
}

class SystemMoves : public WindowSystemMoves {
 public:
  bool startMove(QWidget& window) override {
    QWindow* handle = window.windowHandle();
    return handle && handle->startSystemMove();
  }
  bool startMoveFrom(QWidget& window, QPoint globalPress) override {
    QWindow* handle = window.windowHandle();
    if (handle && startX11MoveFrom(*handle, globalPress)) return true;
    return startMove(window);
  }
  bool startResize(QWidget& window, Qt::Edges edges) override {
    QWindow* handle = window.windowHandle();
    return handle && handle->startSystemResize(edges);
  }
};

std::shared_ptr<WindowSystemMoves>& sharedMoves() {
  static std::shared_ptr<WindowSystemMoves> moves = std::make_shared<SystemMoves>();
  return moves;
}

}  // namespace

WindowSystemMoves& WindowSystemMoves::shared() {
  return *sharedMoves();
}

void WindowSystemMoves::setShared(std::shared_ptr<WindowSystemMoves> moves) {
  sharedMoves() = moves ? std::move(moves) : std::make_shared<SystemMoves>();
}
