#include "uikit/RoundedRectPath.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QPointF unitTowards(const QPointF& from, const QPointF& to) {
  const QPointF delta = to - from;
  const double length = std::hypot(delta.x(), delta.y());
  return length > 0 ? delta / length : QPointF();
}

// Qt's arc angle (degrees, counter-clockwise on screen) of `point` seen
// from `centre`.
double screenAngle(const QPointF& centre, const QPointF& point) {
  return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180 / std::numbers::pi;
}

// From the current point towards `corner`, then round it with `radius`
// towards `next`: a line to where the arc touches the first edge, and the
// arc to where it touches the second.
void addTangentArc(QPainterPath& path, const QPointF& corner, const QPointF& next, double radius) {
  if (radius <= 0) {
    path.lineTo(corner);
    return;
  }
  const QPointF in = unitTowards(corner, path.currentPosition());
  const QPointF out = unitTowards(corner, next);
  const QPointF start = corner + in * radius;
  const QPointF end = corner + out * radius;
  const QPointF centre = corner + (in + out) * radius;
  path.lineTo(start);
  const double startAngle = screenAngle(centre, start);
  double sweep = screenAngle(centre, end) - startAngle;
  if (sweep > 180) sweep -= 360;
  if (sweep < -180) sweep += 360;
  path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), startAngle, sweep);
}

}  // namespace

QPainterPath makeRoundedRectPath(const QRectF& rect, double r1, double r2, double r3, double r4) {
  QPainterPath path;
  if (rect.isEmpty()) return path;
  const double limit = std::min(rect.width(), rect.height()) / 2;
  const auto clamped = [limit](double radius) { return std::clamp(radius, 0.0, limit); };
  const QPointF leftTop = rect.topLeft(), rightTop = rect.topRight();
  const QPointF rightBottom = rect.bottomRight(), leftBottom = rect.bottomLeft();
  path.moveTo(leftBottom);
  addTangentArc(path, leftTop, rightTop, clamped(r1));
  addTangentArc(path, rightTop, rightBottom, clamped(r2));
  addTangentArc(path, rightBottom, leftBottom, clamped(r3));
  addTangentArc(path, leftBottom, leftTop, clamped(r4));
  return path;
}
