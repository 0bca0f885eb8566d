#include "appstyle/PathComponentCell.h"

#include "uikit/ZVCocoaPackageDrawing.h"

QSizeF PathComponentCell::cellSizeForBounds(const QRectF& bounds) const {
  return BasicPathComponentCell::cellSizeForBounds(bounds) + QSizeF(1, 0);
}

void PathComponentCell::drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const {
  ZVCocoaPackage::drawWithDisabledFontSmoothing(painter,
                                                [&] { BasicPathComponentCell::drawInterior(painter, frame, view); });
}
