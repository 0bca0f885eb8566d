#pragma once

#include "appstyle/BasicPathComponentCell.h"

// A component cell set closer to its neighbours: the cell is customOffset
// narrower and 4 taller, and its title starts half the offset (rounded)
// plus 1 further left, 2 lower, and customOffset wider.
class PathComponentCellWithCustomSpacing : public BasicPathComponentCell {
 public:
  double customOffset() const { return 4.0; }

  QRectF titleRectForBounds(const QRectF& bounds) const override;
  QSizeF cellSizeForBounds(const QRectF& bounds) const override;
};
