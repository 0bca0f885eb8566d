#pragma once

#include "appstyle/FigmaColor.h"

#include <QGradient>
#include <QPainter>
#include <QRectF>
#include <optional>

// A colour gradient built from design colours, drawn across a rectangle at
// an angle.
class Gradient {
 public:
  explicit Gradient(QGradientStops stops);

  const QGradientStops& stops() const { return stops_; }

  // The first colour at `firstLocation`, the second at 1.
  static Gradient twoStopGradient(FigmaColor first, FigmaColor second, float firstLocation);
  // The colours at 0, at `middleLocation` and at 1.
  static Gradient threeStopGradient(FigmaColor first, FigmaColor middle, FigmaColor last, float middleLocation);

  static Gradient fillLayer2Gradient();
  static Gradient strokeGradient();
  static Gradient gradient1();
  static Gradient gradient2();
  static Gradient gradient3();
  static Gradient dropAreaHighlightedGradient();
  static Gradient dropAreaGradient();
  static Gradient selectedSegmentGradient();
  static Gradient popupFillLayer1Gradient();
  static Gradient ppFillGradient();
  static Gradient stroke4Gradient();

  // Fills the whole rectangle; the gradient runs at `angle` degrees, counted
  // anticlockwise from left-to-right with the y axis pointing up, and spans
  // the rectangle from corner to corner along that direction.
  void drawInRect(QPainter& painter, const QRectF& rect, qreal angle) const;
  // Fills the rectangle with the gradient running from its top-left to its
  // bottom-right corner; a rectangle without height gets nothing.
  void drawDiagonally(QPainter& painter, const QRectF& rect) const;
  // The angle drawDiagonally() uses, or nothing where it draws nothing.
  static std::optional<qreal> diagonalAngle(const QRectF& rect);

 private:
  QGradientStops stops_;
};
