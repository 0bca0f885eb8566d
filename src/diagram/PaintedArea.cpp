/*
 * Tests shape boxes against the painter's clip; without a clip, nothing counts as missed.
 */
#include "diagram/PaintedArea.h"

#include <QPainter>

PaintedArea::PaintedArea(const QPainter& painter)
    : clip_(painter.hasClipping() ? painter.clipBoundingRect() : QRectF()), clipped_(painter.hasClipping()) {}

PaintedArea::PaintedArea(const QPainter& painter, const QRectF& drawing) : PaintedArea(painter) {
  // Dropping the flag makes every later misses() call return false immediately.
  if (clipped_ && clip_.contains(drawing.adjusted(-kMargin, -kMargin, kMargin, kMargin))) clipped_ = false;
}

bool PaintedArea::misses(const QRectF& bounds) const {
  return clipped_ && !bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersects(clip_);
}
