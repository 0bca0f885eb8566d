#pragma once

#include "appstyle/BasicPathComponentCell.h"

// A component cell 1 wider than the plain one, whose title is drawn
// without font smoothing; without a painter to draw in it draws nothing.
class PathComponentCell : public BasicPathComponentCell {
 public:
  QSizeF cellSizeForBounds(const QRectF& bounds) const override;
  void drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const override;
};
