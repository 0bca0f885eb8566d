#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// A soft shadow cast by a shape: `shadowPath` lies in the layer's own
// coordinates (y down) and the layer sits at `frame` in its view. The offset
// is in the design's axes (y up).
struct GAShadowLayer {
  QRectF frame;
  QPainterPath shadowPath;
  QColor shadowColor;
  double shadowOpacity = 0;
  double shadowRadius = 0;
  QPointF shadowOffset;
};
