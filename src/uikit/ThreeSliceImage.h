#pragma once

#include <QIcon>
#include <QRect>
#include <QSizeF>

class QPainter;

// Draws a picture wider than it is made: its left and right ends, `capWidth`
// wide, keep their shape (rounded corners, borders), and the band between
// them is stretched across the rest of `target`.
namespace ThreeSliceImage {
void paint(QPainter& painter, const QIcon& image, QSizeF naturalSize, const QRect& target, double capWidth);
}  // namespace ThreeSliceImage
