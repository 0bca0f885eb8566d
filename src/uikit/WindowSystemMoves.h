#pragma once

#include <QPoint>
#include <Qt>
#include <memory>

class QWidget;

// Hands a window over to the window system to be moved or resized with the
// pointer, as a title bar or frame would. Windows without a frame of the
// system's use it from their background and edges. Tests install a double.
class WindowSystemMoves {
 public:
  virtual ~WindowSystemMoves() = default;

  // Whether the window system took the window over.
  virtual bool startMove(QWidget& window) = 0;
  // The same for a drag that began at `globalPress`: the window system moves
  // the window by the pointer's travel from there, so the point pressed
  // stays under the pointer. Where it cannot be told so, as startMove.
  virtual bool startMoveFrom(QWidget& window, QPoint globalPress) { return startMove(window); }
  virtual bool startResize(QWidget& window, Qt::Edges edges) = 0;

  static WindowSystemMoves& shared();
  // Replaces the shared instance; null restores the window system's.
  static void setShared(std::shared_ptr<WindowSystemMoves> moves);
};
