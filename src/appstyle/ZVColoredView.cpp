/*
 * Paints a rounded rectangle whose shape is worked out afresh from the current size, insets and
 * radius at each painting, so a resize needs no extra step.
 */
#include "appstyle/ZVColoredView.h"

#include <QPainter>
#include <algorithm>

void ZVColoredView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void ZVColoredView::setOpacity(double opacity) {
  opacity_ = opacity;
  update();
}

void ZVColoredView::setColor(std::optional<QColor> color) {
  color_ = std::move(color);
  update();
}

QPainterPath ZVColoredView::fillPath() const {
  const QRectF area = QRectF(rect()).marginsRemoved(inset_);
  QPainterPath path;
  if (area.width() <= 0 || area.height() <= 0) return path;
  // The stored radius stays uncut: 24 draws as 15 in an area 30 pixels high, and as 24 again once
  // there is room.
  const double radius = std::clamp(cornerRadius_, 0.0, std::min(area.width(), area.height()) / 2);
  path.addRoundedRect(area, radius, radius);
  return path;
}

void ZVColoredView::paintEvent(QPaintEvent*) {
  if (!color_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // This multiplies with the colour's own alpha.
  painter.setOpacity(opacity_);
  painter.fillPath(fillPath(), *color_);
}
