/*
 * Adds an optional square image before the title and draws the title with font smoothing disabled.
 * Measuring and drawing both go through imageSide() and imageRoom(), so the room reserved matches
 * the shift of the title.
 */
#include "appstyle/PathComponentCell.h"

#include "uikit/ZVCocoaPackageDrawing.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr qreal kImageGap = 3;

}  // namespace

qreal PathComponentCell::imageSide(const QRectF& bounds) const {
  if (image_.isNull()) return 0;
  const qreal lineHeight = QFontMetricsF(font()).height();
  // The image is one text line high but never taller than the bounds: a line of 16 in bounds of 12
  // gives 12. Bounds without a height do not limit it.
  return bounds.height() > 0 ? std::min(bounds.height(), lineHeight) : lineHeight;
}

qreal PathComponentCell::imageRoom(const QRectF& bounds) const {
  const qreal side = imageSide(bounds);
  return side > 0 ? side + kImageGap : 0;
}

QSizeF PathComponentCell::cellSizeForBounds(const QRectF& bounds) const {
  return BasicPathComponentCell::cellSizeForBounds(bounds) + QSizeF(1 + imageRoom(bounds), 0);
}

void PathComponentCell::drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const {
  QRectF titleFrame = frame;
  if (const qreal side = imageSide(frame); side > 0) {
    const QRectF imageRect(frame.x(), frame.center().y() - side / 2, side, side);
    image_.paint(&painter, imageRect.toAlignedRect());
    titleFrame.setLeft(frame.x() + imageRoom(frame));
  }
  ZVCocoaPackage::drawWithDisabledFontSmoothing(
      painter, [&] { BasicPathComponentCell::drawInterior(painter, titleFrame, view); });
}
