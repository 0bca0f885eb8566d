#include "diagram/PaintedArea.h"

#include <QPainter>

PaintedArea::PaintedArea(const QPainter& painter)
    : clip_(painter.hasClipping() ? painter.clipBoundingRect() : QRectF()), clipped_(painter.hasClipping()) {}

bool PaintedArea::misses(const QRectF& bounds) const {
  return clipped_ && !bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersects(clip_);
}
