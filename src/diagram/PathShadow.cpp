#include "diagram/PathShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace PathShadow {

void strokeShadow(QPainter& painter, const QPainterPath& path, double lineWidth, const QColor& color,
                  double blurRadius) {
  if (blurRadius <= 0.0 || color.alpha() == 0) return;
  const int layers = std::clamp(static_cast<int>(std::ceil(blurRadius)), 2, 8);
  // Each layer adds a little opacity, so the overlap of all of them near the
  // stroke is darkest and the widest alone fades out at the rim.
  const double layerAlpha = color.alphaF() * 1.6 / layers;
  painter.save();
  for (int layer = layers; layer >= 1; --layer) {
    QColor tint = color;
    tint.setAlphaF(static_cast<float>(std::clamp(layerAlpha * (1.0 - 0.5 * (layer - 1) / layers), 0.0, 1.0)));
    QPen pen(tint, lineWidth + 2.0 * blurRadius * layer / layers);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.strokePath(path, pen);
  }
  painter.restore();
}

}  // namespace PathShadow
