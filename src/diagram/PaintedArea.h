#pragma once

#include <QRectF>

class QPainter;

// The part of the picture a painter can reach: its clip when it has one.
// A shape whose box lies wholly outside, with room for its outline and
// anti-aliasing, need not be built at all.
class PaintedArea {
 public:
  explicit PaintedArea(const QPainter& painter);
  // For a drawing that stays within `drawing`: when the clip holds all of
  // it, nothing is ever missed and no shape's box need be worked out.
  PaintedArea(const QPainter& painter, const QRectF& drawing);

  // Whether some of the drawing may lie outside the clip; only then can
  // misses() answer true.
  bool isPartial() const { return clipped_; }
  // Whether nothing inside `bounds` (grown by the margin) can be painted.
  bool misses(const QRectF& bounds) const;

 private:
  // Half the widest outline drawn around a sector, and a pixel of
  // anti-aliasing, with room to spare.
  static constexpr double kMargin = 3.0;

  QRectF clip_;
  bool clipped_ = false;
};
