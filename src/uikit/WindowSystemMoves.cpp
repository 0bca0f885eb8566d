#include "uikit/WindowSystemMoves.h"

#include <QWidget>
#include <QWindow>

namespace {

class SystemMoves : public WindowSystemMoves {
 public:
  bool startMove(QWidget& window) override {
    QWindow* handle = window.windowHandle();
    return handle && handle->startSystemMove();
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
