#pragma once

#include <QPainterPath>
#include <QRectF>

// A rectangle whose corners are arcs of their own radii (0: a square
// corner), in Qt's coordinates (y grows downwards).
namespace CornerRoundedPath {
QPainterPath path(const QRectF& rect, double topLeft, double topRight, double bottomRight, double bottomLeft);
}  // namespace CornerRoundedPath
