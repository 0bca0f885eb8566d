/*
 * Builds one closed outline, clockwise on screen from the top edge, joining the straight edges
 * with quarter arcs.
 */
#include "shell/CornerRoundedPath.h"

#include <algorithm>

namespace CornerRoundedPath {

QPainterPath path(const QRectF& rect, double topLeft, double topRight, double bottomRight, double bottomLeft) {
  QPainterPath result;
  // Also keeps the limit above zero, as std::clamp needs a low bound no higher than the high one.
  if (rect.isEmpty()) return result;
  // No corner may be rounder than half the shorter side.
  const double limit = std::min(rect.width(), rect.height()) / 2;
  // In a 100 by 40 rectangle the limit is 20, so a radius of 30 becomes 20 and -5 becomes 0.
  const auto clamp = [limit](double radius) { return std::clamp(radius, 0.0, limit); };
  topLeft = clamp(topLeft);
  topRight = clamp(topRight);
  bottomRight = clamp(bottomRight);
  bottomLeft = clamp(bottomLeft);
  const double left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
  result.moveTo(left + topLeft, top);
  result.lineTo(right - topRight, top);
  // Qt counts angles counter-clockwise from three o'clock: 90 is the circle's top, and -90 sweeps
  // clockwise to its right side.
  if (topRight > 0) result.arcTo(QRectF(right - 2 * topRight, top, 2 * topRight, 2 * topRight), 90, -90);
  result.lineTo(right, bottom - bottomRight);
  if (bottomRight > 0) {
    result.arcTo(QRectF(right - 2 * bottomRight, bottom - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0, -90);
  }
  result.lineTo(left + bottomLeft, bottom);
  if (bottomLeft > 0) {
    result.arcTo(QRectF(left, bottom - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
  }
  result.lineTo(left, top + topLeft);
  if (topLeft > 0) result.arcTo(QRectF(left, top, 2 * topLeft, 2 * topLeft), 180, -90);
  result.closeSubpath();
  return result;
}

}  // namespace CornerRoundedPath
