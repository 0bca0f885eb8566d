#pragma once

#include <QColor>

class QPainter;
class QPainterPath;

// A soft shadow or glow along a stroked path, made of wider strokes of
// falling opacity drawn under the stroke; `blurRadius` is how far it
// reaches beyond the stroke's edge.
namespace PathShadow {
void strokeShadow(QPainter& painter, const QPainterPath& path, double lineWidth, const QColor& color,
                  double blurRadius);
}  // namespace PathShadow
