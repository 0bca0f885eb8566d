#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <functional>

class QPainter;

// The root disc, painted once for its radius, colours and position within a
// device pixel, and copied on every later paint: its gradients and soft
// shadow cost more than all the rings together. Main thread only.
class RootDiscImage {
 public:
  struct Look {
    QColor fill1;
    QColor fill2;
    QColor rim1;
    QColor rim2;
    bool operator==(const Look&) const = default;
  };
  // Paints the disc centred on a point of the painter it is given.
  using PaintDisc = std::function<void(QPainter& painter, QPointF center)>;

  // Draws the disc of radius `r0` (reaching `margin` beyond it) at `center`
  // through the cache; paints directly when the painter is transformed.
  static void draw(QPainter& painter, QPointF center, double r0, double margin, const Look& look,
                   const PaintDisc& paint);
};
