#pragma once

#include "appstyle/PathCellWithCustomSpacing.h"

// A path cell with closely set components that draws all of them without
// font smoothing; without a painter to draw in it draws nothing.
class UnsmoothablePathCellWithCustomSpacing : public PathCellWithCustomSpacing {
 public:
  void drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const override;
};
