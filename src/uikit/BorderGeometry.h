#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSizeF>

// Where the toolkit's views stroke their borders: a line of `lineWidth`
// centred on a rectangle inset by half of it, so that it lies fully inside
// bounds of `size` starting at the coordinate origin.
namespace BorderGeometry {

QRectF strokeRect(const QSizeF& size, double lineWidth);
// A rounded rectangle with both radii `radius`; a plain one when the radius
// is not above 0.
QPainterPath roundedPath(const QRectF& rect, double radius);

// The pen of such a border: square corners stay square (mitred joins).
QPen strokePen(const QColor& color, double lineWidth);

}  // namespace BorderGeometry
