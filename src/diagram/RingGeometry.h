#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>

class FileSystemItem;

// The frame that drawing and hit-testing share: the centre and outer radius
// R in the view, the ring table, the number of rings shown, and the start
// direction. A position around the diagram is a fraction k of a full turn,
// 0 at the start direction and growing clockwise.
//
// The design's y axis points up and Qt's points down: angles keep the
// design's sense (counter-clockwise positive, as QPainterPath::arcTo takes
// them); only points and the angle of a point are flipped here.
class RingGeometry {
 public:
  static constexpr int kTableSize = 14;
  // Rows 8 to 13 are all zero, so at most 7 rings can ever be drawn.
  static const float s_fRingTable[kTableSize][kTableSize];

  // The start direction (radians and degrees), process-wide: 12 o'clock
  // until the user rotates the diagram. The two are kept in step.
  static double startAngle();
  static double startAngleDeg();
  static void setStartAngle(double radians);
  // The direction (radians, counter-clockwise from three o'clock) of
  // fraction `k` of the turn, which runs clockwise from the start.
  static double angleOf(double k);

  // Centre and R from the view's bounds: R is 0.95 of the half of the
  // shorter side.
  void initRadialParameters(const QRectF& bounds);
  void setFrame(QPointF center, float fullRadius);

  QPointF center() const { return center_; }
  float fullRadius() const { return fullRadius_; }
  // n, the number of rings shown (0 to 13).
  int subLevels() const { return subLevels_; }
  void setSubLevels(int rings);

  // table[n][column], 0 outside the table.
  float tableValue(int column) const { return tableValue(subLevels_, column); }
  static float tableValue(int row, int column);
  // R × table[n][column], in single precision.
  float radiusAt(int column) const { return fullRadius_ * tableValue(column); }

  // The point on `radius` at fraction k.
  QPointF pointAt(double radius, double k) const;
  // The fraction of the direction from the centre to `point`, in [0, 1].
  double fractionOfPoint(QPointF point) const;
  // The distance of `point` from the centre over R.
  double distanceOfPoint(QPointF point) const;
  // The ring holding distance d (a boundary belongs to the inner ring);
  // -1 beyond the outer edge.
  int ringOfDistance(double distance) const;

  // Appends the outline of a sector (ring `level`, start `k`, span `delta`)
  // as a closed subpath; ring 0 is the root disc (or a slice of it).
  void appendSectorPath(QPainterPath& path, int level, double k, double delta) const;
  QPainterPath sectorPath(int level, double k, double delta) const;
  // The same between any two radii; an inner radius of 0 gives a slice of
  // the disc of `outer`.
  void appendRingSectorPath(QPainterPath& path, double inner, double outer, double k, double delta) const;

  // The box around a sector's outline (ring `level`, or between two radii),
  // for leaving out what lies outside the part being painted.
  QRectF sectorBounds(int level, double k, double delta) const;
  QRectF ringSectorBounds(double inner, double outer, double k, double delta) const;

  // The length in points of an arc of `share` of a turn on the outer edge
  // of ring `level`.
  double outerArcLength(int level, double share) const;
  // The visibility rule: an arc of at least 3 points on the outer edge.
  bool isShareVisible(int level, double share) const { return outerArcLength(level, share) >= kMinimumArc; }
  // An item is drawable on a ring when it has no parent, or when its total
  // over `totalSize` passes the visibility rule.
  bool canDrawItem(const FileSystemItem* item, int level, int64_t totalSize) const;

  // The square around the outer circle.
  QRectF getCircleBoundRect() const;

 private:
  static constexpr double kMinimumArc = 3.0;
  static constexpr double kArcTolerance = 0.1;
  static constexpr int kMostArcPieces = 1024;

  QRectF circleRect(double radius) const;
  // Appends an arc around the centre from `startDeg`, `sweepDeg` long
  // (counter-clockwise positive), as straight pieces.
  void appendArc(QPainterPath& path, double radius, double startDeg, double sweepDeg, bool startsSubpath) const;
  double arcAngleDeg(double k) const;

  QPointF center_;
  float fullRadius_ = 0.0f;
  int subLevels_ = 0;
};

// Spans and ratios of sizes, safe against empty totals.
namespace SizeRatio {
// size / total in floating point; 0 when the total is not positive.
double of(int64_t size, int64_t total);
}  // namespace SizeRatio
