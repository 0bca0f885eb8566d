/*
 * Accepts each press, so Qt does not offer it to the parent, and passes on only permitted ones.
 */
#include "uikit/WindowDragPolicy.h"

#include "uikit/BackgroundWindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace WindowDragPolicy {

void handleMouseDown(QWidget& view, QMouseEvent* event, bool canMoveWindow) {
  event->accept();
  if (canMoveWindow) BackgroundWindowDrag::pressed(*view.window(), *event);
}

}  // namespace WindowDragPolicy
