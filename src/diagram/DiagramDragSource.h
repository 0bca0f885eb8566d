#pragma once

#include <QPointF>

// Starts a file drag of the item under a point of the diagram.
class DiagramDragSource {
 public:
  virtual ~DiagramDragSource() = default;
  // True when a drag was started.
  virtual bool dragFromDiagramByPoint(QPointF point) = 0;
};
