/*
 * Paints popup images, gradient borders, headers and rows with a painter owned by the caller. The
 * outlines are built by separate path functions, so their geometry can be had without a painter.
 * The routines that stroke a path save the painter's state, turn antialiasing on and restore the
 * state afterwards, so their settings do not leak into the caller's later drawing.
 */
#include "appstyle/VSLDrawer.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/Gradient.h"
#include "uikit/ResourceImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// A path with rounded top corners and square bottom ones between the given
// edges (y grows downwards).
QPainterPath roundedTopPath(double left, double top, double right, double bottom, double radius) {
  // The path runs clockwise from the bottom left. Qt counts arc angles counter-clockwise from
  // three o'clock, so 180 with a sweep of -90 leads from the left edge to the top, and 90 with -90
  // from the top to the right edge. The radius is not limited here: it must fit into the height
  // and into half the width.
  QPainterPath path;
  path.moveTo(left, bottom);
  path.lineTo(left, top + radius);
  path.arcTo(QRectF(left, top, 2 * radius, 2 * radius), 180, -90);
  path.lineTo(right - radius, top);
  path.arcTo(QRectF(right - 2 * radius, top, 2 * radius, 2 * radius), 90, -90);
  path.lineTo(right, bottom);
  path.closeSubpath();
  return path;
}

}  // namespace

void VSLDrawer::drawPopupBackground(QPainter& painter, PopupWindowBackgroundStyle style, const QRectF& rect) {
  if (!painter.isActive()) return;
  const QString name = style == PopupWindowBackgroundStyle::style_1 ? QStringLiteral("popup_fill")
                                                                    : QStringLiteral("pp_fill");
  ResourceImages::drawImageNamed(painter, name, rect);
}

void VSLDrawer::drawImage(QPainter& painter, const QString& name, const QRectF& rect) {
  if (!painter.isActive()) return;
  ResourceImages::drawImageNamed(painter, name, rect);
  // The border is drawn last so that the image does not cover it. It takes only the size of the
  // rectangle, so it lines up with the image when the rectangle starts at (0, 0).
  strokeGradientBorder(painter, nsColor(FigmaColor::vsl_stroke_gradientcomponent0),
                       nsColor(FigmaColor::vsl_stroke_gradientcomponent1), rect, 0.5, 32);
}

QPainterPath VSLDrawer::gradientBorderPath(const QSizeF& size, double lineWidth, double cornerRadius) {
  // Half the line width is taken off each side so that the whole stroke stays inside. A size of
  // 100 by 40 with a 0.5 line gives a 99.5 by 39.5 outline at 0.25, and a radius of 32 is cut to
  // 19.75.
  const QRectF outline(lineWidth / 2, lineWidth / 2, size.width() - lineWidth, size.height() - lineWidth);
  QPainterPath path;
  // This also guards the clamp below, whose upper bound must not be less than 0. The caller takes
  // an empty path as nothing to draw.
  if (outline.width() <= 0 || outline.height() <= 0) return path;
  // A corner cannot be rounder than half the shorter side.
  const double radius = std::clamp(cornerRadius, 0.0, std::min(outline.width(), outline.height()) / 2);
  path.addRoundedRect(outline, radius, radius);
  return path;
}

void VSLDrawer::strokeGradientBorder(QPainter& painter, const QColor& firstColor, const QColor& secondColor,
                                     const QRectF& rect, double lineWidth, double cornerRadius) {
  const QPainterPath path = gradientBorderPath(rect.size(), lineWidth, cornerRadius);
  if (!painter.isActive() || path.isEmpty()) return;
  // The design's corner (0, height) with its y axis pointing up is the
  // top-left corner here.
  QRadialGradient gradient(QPointF(0, 0), std::hypot(rect.width(), rect.height()));
  // The gradient's radius is the diagonal: 500 for a 300 by 400 rectangle, so the second colour is
  // reached exactly at the bottom-right corner.
  gradient.setColorAt(0, firstColor);
  gradient.setColorAt(1, secondColor);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(path, QPen(QBrush(gradient), lineWidth));
  painter.restore();
}

// The extra 0.5 puts the 1-pixel stroke on pixel centres. A 200 by 48 rectangle at the origin
// without insets gives edges at 0.5 and 199.5 across, and 0.5 and 47.5 down.
QPainterPath VSLDrawer::headerPath(const QRectF& rect, const QMarginsF& insets, double cornerRadius) {
  // The right edge is measured from the width alone: the rectangle is
  // expected at x = 0.
  const double top = rect.top() + insets.top() + 0.5;
  const double bottom = rect.top() + rect.height() - (insets.bottom() + 0.5);
  return roundedTopPath(insets.left() + 0.5, top, rect.width() - (insets.right() + 0.5), bottom, cornerRadius);
}

void VSLDrawer::drawHeader(QPainter& painter, const QColor& background, const QColor& fill, const QColor& stroke,
                           const QRectF& rect, const QMarginsF& insets, double cornerRadius) {
  const QPainterPath path = headerPath(rect, insets, cornerRadius);
  if (!painter.isActive()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The background covers the whole rectangle first, so it shows in the insets and outside the
  // rounded corners. The stroke comes last, or the fill would hide its inner half.
  painter.fillRect(rect, background);
  painter.fillPath(path, fill);
  painter.strokePath(path, QPen(stroke, 1.0));
  painter.restore();
}

// Only the rectangle's size counts here, while headerPath also adds its top. The 0.25 is half of
// the 0.5 stroke, which therefore stays within the insets.
QPainterPath VSLDrawer::roundedRowPath(const QRectF& rect, const QMarginsF& insets, double cornerRadius) {
  return roundedTopPath(insets.left() + 0.25, insets.top() + 0.25, rect.width() - (insets.right() + 0.25),
                        rect.height() - insets.bottom() - 0.25, cornerRadius);
}

void VSLDrawer::fillRoundedPath(QPainter& painter, const QRectF& rect, const QColor& color, const QMarginsF& insets,
                                double cornerRadius) {
  const QPainterPath path = roundedRowPath(rect, insets, cornerRadius);
  if (!painter.isActive()) return;
  // Only the stops come from the shared gradient; the direction is set here, from the top-left to
  // the bottom-right corner.
  QLinearGradient gradient(QPointF(0, 0), QPointF(rect.width(), rect.height()));
  gradient.setStops(Gradient::stroke4Gradient().stops());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, color);
  painter.strokePath(path, QPen(QBrush(gradient), 0.5));
  painter.restore();
}
