#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QTransform>

class QImage;
class QPainter;

// Fills ring sectors straight into the pixels of the image a painter draws
// on. Each pixel's coverage comes from its distance to the sector's two
// circles and two edges; the pixels a sector covers whole are written in
// runs. Qt's general rasteriser spends a few microseconds on every shape,
// which for the thousands of narrow sectors of a large diagram is most of a
// frame.
//
// It serves painters that draw antialiased on an ARGB32 premultiplied
// image, at full opacity, source over, scaled and moved but not rotated,
// clipped to one rectangle at most; for any other painter fill() declines
// and the caller lets Qt draw. What it draws for a pixel depends on that
// pixel alone, so bands and partial repaints give the same pixels as one
// whole paint.
class RingSectorFill {
 public:
  explicit RingSectorFill(QPainter& painter);
  RingSectorFill(const RingSectorFill&) = delete;
  RingSectorFill& operator=(const RingSectorFill&) = delete;

  // Whether fill() draws for this painter.
  bool serves() const { return image_ != nullptr; }

  // Fills the part of the ring between radii `inner` and `outer` around
  // `center` (the painter's coordinates) that runs clockwise from angle
  // `from` for `sweep` radians (angles counter-clockwise from three
  // o'clock, as on paper); a sweep of a whole turn or more is the whole
  // ring. Answers false, drawing nothing, when it does not serve.
  bool fill(QPointF center, double inner, double outer, double from, double sweep, const QColor& color);

 private:
  struct Sector;
  void fillRow(const Sector& sector, int y, int left, int right) const;

  QImage* image_ = nullptr;
  uchar* pixels_ = nullptr;
  qsizetype bytesPerLine_ = 0;
  QTransform toDevice_;
  QRect area_;  // the pixels that may be drawn: the image, within the clip
};
