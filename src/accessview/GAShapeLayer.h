#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

// A filled shape drawn by a view behind its children, in the view's own
// coordinates (y down).
struct GAShapeLayer {
  QRectF frame;
  QPainterPath path;
  QColor fillColor;
};
