#include "uikit/WindowDragPolicy.h"

#include "uikit/WindowSystemMoves.h"

#include <QMouseEvent>
#include <QWidget>

namespace WindowDragPolicy {

void handleMouseDown(QWidget& view, QMouseEvent* event, bool canMoveWindow) {
  event->accept();
  if (canMoveWindow && event->button() == Qt::LeftButton) WindowSystemMoves::shared().startMove(*view.window());
}

}  // namespace WindowDragPolicy
