/*
 * Lets a strip of the window's edge start a system resize; the owner calls place() again after
 * each size change.
 */
#include "uikit/WindowResizeGrip.h"

#include "uikit/WindowSystemMoves.h"

#include <QMouseEvent>

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges) {
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    // Top-left and bottom-right share the cursor that falls to the right, the other two corners
    // the rising one.
    const bool falling = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

WindowResizeGrip::WindowResizeGrip(Qt::Edges edges, QWidget& window) : QWidget(&window), edges_(edges) {
  setCursor(cursorFor(edges));
}

void WindowResizeGrip::place() {
  const QWidget* window = parentWidget();
  const int width = window->width();
  const int height = window->height();
  // Side strips start one thickness in, leaving the corners to their own grips. At 800x600 the
  // right strip is at (795, 5), 5x590, and the bottom-right corner at (795, 595), 5x5.
  const int left = edges_ & Qt::LeftEdge ? 0 : edges_ & Qt::RightEdge ? width - thickness
                                                                      : thickness;
  const int top = edges_ & Qt::TopEdge ? 0 : edges_ & Qt::BottomEdge ? height - thickness
                                                                     : thickness;
  const int stripWidth = edges_ & (Qt::LeftEdge | Qt::RightEdge) ? thickness : width - 2 * thickness;
  const int stripHeight = edges_ & (Qt::TopEdge | Qt::BottomEdge) ? thickness : height - 2 * thickness;
  // Under 10 pixels the length between the corners would be negative.
  setGeometry(left, top, std::max(0, stripWidth), std::max(0, stripHeight));
  raise();
}

void WindowResizeGrip::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) WindowSystemMoves::shared().startResize(*window(), edges_);
}
