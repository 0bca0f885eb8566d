/*
 * Converts between ring numbers, fractions of a turn, angles and points around one centre, and
 * builds the outlines and boxes of sectors. Radii come from the table row picked by the ring
 * count, scaled by the full radius, so both have to be set first. Hit-testing runs the other way:
 * a point gives a distance and a fraction, and the distance gives a ring. Outlines work in
 * degrees, points and boxes in radians.
 */
#include "diagram/RingGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scan/FileSystemItem.h"

// clang-format off
const float RingGeometry::s_fRingTable[kTableSize][kTableSize] = {
    {0.5f,  1.0f},
    {0.5f,  1.0f},
    {0.5f,  0.8f,  1.0f},
    {0.5f,  0.7f,  0.87f, 1.0f},
    {0.4f,  0.6f,  0.76f, 0.89f, 1.0f},
    {0.4f,  0.55f, 0.68f, 0.8f,  0.91f, 1.0f},
    {0.35f, 0.5f,  0.62f, 0.73f, 0.83f, 0.92f, 1.0f},
    {0.35f, 0.49f, 0.6f,  0.7f,  0.79f, 0.87f, 0.94f, 1.0f},
};
// clang-format on

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

double& startRadians() {
  static double value = std::numbers::pi / 2.0;
  return value;
}

double& startDegrees() {
  static double value = 90.0;
  return value;
}

}  // namespace

double RingGeometry::startAngle() { return startRadians(); }
double RingGeometry::startAngleDeg() { return startDegrees(); }
double RingGeometry::angleOf(double k) { return startAngle() - kTurn * k; }

// Both copies are written together: arcAngleDeg reads the degrees and angleOf the radians, so
// changing one alone would turn outlines away from their boxes.
void RingGeometry::setStartAngle(double radians) {
  startRadians() = radians;
  startDegrees() = radians * 180.0 / std::numbers::pi;
}

void RingGeometry::initRadialParameters(const QRectF& bounds) {
  center_ = QPointF(bounds.x() + bounds.width() / 2.0, bounds.y() + bounds.height() / 2.0);
  const double half = bounds.width() > bounds.height() ? bounds.height() / 2.0 : bounds.width() / 2.0;
  fullRadius_ = static_cast<float>(0.95 * half);
}

void RingGeometry::setFrame(QPointF center, float fullRadius) {
  center_ = center;
  fullRadius_ = fullRadius;
}

void RingGeometry::setSubLevels(int rings) { subLevels_ = rings; }

float RingGeometry::tableValue(int row, int column) {
  if (row < 0 || row >= kTableSize || column < 0 || column >= kTableSize) return 0.0f;
  return s_fRingTable[row][column];
}

QPointF RingGeometry::pointAt(double radius, double k) const {
  const float theta = static_cast<float>(angleOf(k));
  const float r = static_cast<float>(radius);
  const float dx = r * std::cos(theta);
  const float dy = r * std::sin(theta);
  return QPointF(center_.x() + dx, center_.y() - dy);
}

double RingGeometry::fractionOfPoint(QPointF point) const {
  // With the start at 12 o'clock, a point straight right of the centre has angle 0 and k = 0.25;
  // one straight left has angle pi and k = -0.25, which the loop lifts to 0.75.
  double k = (startAngle() - std::atan2(center_.y() - point.y(), point.x() - center_.x())) / kTurn;
  // An infinite k would never leave the loops below.
  if (!std::isfinite(k)) return 0.0;
  while (k < 0.0) k += 1.0;
  while (k > 1.0) k -= 1.0;
  return k;
}

double RingGeometry::distanceOfPoint(QPointF point) const {
  // Without a radius the distance is infinite, which ringOfDistance answers with -1.
  if (fullRadius_ <= 0.0f) return INFINITY;
  return std::hypot(point.x() - center_.x(), point.y() - center_.y()) / fullRadius_;
}

int RingGeometry::ringOfDistance(double distance) const {
  const int n = subLevels_;
  if (n < 0 || distance > tableValue(n)) return -1;
  // The first radius that reaches the distance wins, so a row has to rise from left to right. With
  // n = 3, a distance of 0.75 passes 0.5 and 0.7 and stops at 0.87, ring 2.
  for (int s = 0; s <= n; ++s) {
    if (distance <= tableValue(s)) return s;
  }
  return -1;
}

QRectF RingGeometry::circleRect(double radius) const {
  return QRectF(center_.x() - radius, center_.y() - radius, 2.0 * radius, 2.0 * radius);
}

double RingGeometry::arcAngleDeg(double k) const { return startAngleDeg() - 360.0 * k; }

void RingGeometry::appendSectorPath(QPainterPath& path, int level, double k, double delta) const {
  appendRingSectorPath(path, level >= 1 ? radiusAt(level - 1) : 0.0, radiusAt(level), k, delta);
}

void RingGeometry::appendRingSectorPath(QPainterPath& path, double inner, double outer, double k,
                                        double delta) const {
  if (inner > 0.0) {
    // The inner arc runs clockwise from k and the outer one runs back. The outer arc's first
    // lineTo draws the edge at k + delta, and closing the subpath draws the one at k.
    appendArc(path, inner, arcAngleDeg(k), -360.0 * delta, true);
    appendArc(path, outer, arcAngleDeg(k + delta), 360.0 * delta, false);
    path.closeSubpath();
    return;
  }
  if (delta == 1.0) {
    path.addEllipse(circleRect(outer));
    return;
  }
  appendArc(path, outer, arcAngleDeg(k), -360.0 * delta, true);
  path.lineTo(center_);
  path.closeSubpath();
}

void RingGeometry::appendArc(QPainterPath& path, double radius, double startDeg, double sweepDeg,
                             bool startsSubpath) const {
  // Straight pieces short enough to stay within a tenth of a point of the
  // circle: drawing and outlining lines is far cheaper than curves, and a
  // diagram holds thousands of narrow sectors.
  const double sweep = sweepDeg * std::numbers::pi / 180.0;
  // A chord over angle s strays radius * (1 - cos(s / 2)) from its arc, solved here for s. Radius
  // 200 gives about 0.063 radians, so a full turn takes 100 pieces. Tiny radii skip the formula,
  // which could divide by zero or leave the range of acos.
  const double step = radius > kArcTolerance ? 2.0 * std::acos(1.0 - kArcTolerance / radius) : std::numbers::pi;
  const int pieces = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 1, kMostArcPieces);
  const double start = startDeg * std::numbers::pi / 180.0;
  for (int index = 0; index <= pieces; ++index) {
    const double theta = start + sweep * index / pieces;
    const QPointF point(center_.x() + radius * std::cos(theta), center_.y() - radius * std::sin(theta));
    if (index == 0 && startsSubpath) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
}

QPainterPath RingGeometry::sectorPath(int level, double k, double delta) const {
  QPainterPath path;
  appendSectorPath(path, level, k, delta);
  return path;
}

QRectF RingGeometry::sectorBounds(int level, double k, double delta) const {
  return ringSectorBounds(level >= 1 ? radiusAt(level - 1) : 0.0, radiusAt(level), k, delta);
}

QRectF RingGeometry::ringSectorBounds(double inner, double outer, double k, double delta) const {
  // Negated so that a NaN delta also gets the full box.
  if (!(delta < 1.0)) return circleRect(outer);
  // The ends of both edges, and the outer arc's points at the four
  // directions it passes; the arc runs clockwise, towards smaller angles.
  const double from = angleOf(k + delta);
  const double to = angleOf(k);
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  const auto take = [&](double radius, double theta) {
    const double x = center_.x() + radius * std::cos(theta);
    const double y = center_.y() - radius * std::sin(theta);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  take(inner, from);
  take(inner, to);
  take(outer, from);
  take(outer, to);
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double direction = quarter * kTurn / 4.0;
    // The fewest whole turns that bring the direction to `from` or beyond; the arc passes it if it
    // is then still at most `to`. For an arc from -135 to -45 degrees, 270 takes -1 turn and
    // becomes -90, so the bottom point counts.
    const double turns = std::ceil((from - direction) / kTurn);
    if (direction + turns * kTurn <= to) take(outer, direction);
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

double RingGeometry::outerArcLength(int level, double share) const {
  return static_cast<double>(fullRadius_) * kTurn * static_cast<double>(tableValue(level)) * share;
}

bool RingGeometry::canDrawItem(const FileSystemItem* item, int level, int64_t totalSize) const {
  // Decided before any ratio, so an item without a parent is drawable even when the total is 0,
  // where other items get a share of 0.
  if (!item->getParent()) return true;
  return isShareVisible(level, SizeRatio::of(item->gettotalsize(), totalSize));
}

QRectF RingGeometry::getCircleBoundRect() const { return circleRect(fullRadius_); }

double SizeRatio::of(int64_t size, int64_t total) {
  if (total <= 0) return 0.0;
  return static_cast<double>(size) / static_cast<double>(total);
}
