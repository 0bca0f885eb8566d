#include "diagram/RadialController.h"

// Dragging a sector out of the diagram.

bool RadialController::dragFromDiagramByPoint(QPointF point) {
  (void)point;
  return false;
}

bool RadialController::getDragFileInfoByPoint(QPointF point, QString* filePath, bool* isRemovable) const {
  (void)point;
  (void)filePath;
  if (isRemovable) *isRemovable = false;
  return false;
}

void RadialController::setUpDragSource() {}
