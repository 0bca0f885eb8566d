/*
 * Builds the rectangle, path and pen for borders that stay inside their bounds.
 */
#include "uikit/BorderGeometry.h"

namespace BorderGeometry {

// For 100 by 50 and width 2: origin (1, 1), size 98 by 48.
QRectF strokeRect(const QSizeF& size, double lineWidth) {
  return QRectF(lineWidth / 2, lineWidth / 2, size.width() - lineWidth, size.height() - lineWidth);
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
  QPainterPath path;
  if (radius > 0) {
    path.addRoundedRect(rect, radius, radius);
  } else {
    path.addRect(rect);
  }
  return path;
}

QPen strokePen(const QColor& color, double lineWidth) {
  QPen pen(color, lineWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

}  // namespace BorderGeometry
