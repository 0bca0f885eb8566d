/*
 * Widens a path component cell, shifts its content right and draws an arrow in front of it unless
 * it is the first in its view. The arrow comes from one process-wide image, either handed in by
 * the application or loaded by name.
 */
#include "appstyle/PathElementCell.h"

#include "uikit/ImageExtensions.h"
#include "uikit/ResourceImages.h"

#include <QPainter>

namespace {

constexpr qreal kArrowRoom = 5.0;

QImage& handedInArrow() {
  static QImage image;
  return image;
}

QImage namedArrow() {
  const QIcon icon = ResourceImages::imageNamed(QStringLiteral("path_arrow"));
  if (icon.isNull()) return QImage();
  return icon.pixmap(ImageExtensions::size(icon).toSize()).toImage();
}

}  // namespace

QImage PathElementCell::pathArrowImage() {
  // Checked on every call, so an image handed in later still replaces the named one, and handing
  // in a null image brings the named one back.
  if (!handedInArrow().isNull()) return handedInArrow();
  // Loaded once; a failed lookup is remembered as a null image too.
  static const QImage named = namedArrow();
  return named;
}

void PathElementCell::setPathArrowImage(const QImage& image) { handedInArrow() = image; }

QSizeF PathElementCell::cellSizeForBounds(const QRectF& bounds) const {
  return BasicPathComponentCell::cellSizeForBounds(bounds) + QSizeF(kArrowRoom, 0);
}

void PathElementCell::drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget* view) const {
  if (!isFirstinView(view)) drawArrow(painter, frame);
  drawInterior(painter, frame.translated(kArrowRoom, 0), view);
}

void PathElementCell::drawArrow(QPainter& painter, const QRectF& frame) {
  const QImage arrow = pathArrowImage();
  if (arrow.isNull()) return;
  // The size in logical units keeps a high-resolution arrow centred.
  const QSizeF size = arrow.deviceIndependentSize();
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setOpacity(1.0);
  painter.drawImage(QPointF(frame.x() - kArrowRoom, frame.y() + (frame.height() - size.height()) / 2), arrow);
  painter.restore();
}
