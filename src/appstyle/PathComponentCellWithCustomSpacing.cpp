/*
 * Adjusts the plain component cell's title rectangle and size by fixed amounts, both derived from
 * customOffset().
 */
#include "appstyle/PathComponentCellWithCustomSpacing.h"

#include <cmath>

namespace {
constexpr qreal kTitleDrop = 2.0;
constexpr qreal kExtraHeight = 4.0;
}  // namespace

QRectF PathComponentCellWithCustomSpacing::titleRectForBounds(const QRectF& bounds) const {
  const QRectF rect = BasicPathComponentCell::titleRectForBounds(bounds);
  // With an offset of 4 the shift is 2 + 1 = 3, so a title at x = 10 and 50 wide moves to x = 7
  // and becomes 54 wide.
  const qreal shift = std::round(customOffset() / 2) + 1;
  return QRectF(rect.x() - shift, rect.y() + kTitleDrop, rect.width() + customOffset(), rect.height());
}

QSizeF PathComponentCellWithCustomSpacing::cellSizeForBounds(const QRectF& bounds) const {
  const QSizeF size = BasicPathComponentCell::cellSizeForBounds(bounds);
  return QSizeF(size.width() - customOffset(), size.height() + kExtraHeight);
}
