/*
 * Paints up to three layers, each skipped while its colour is unset. The setters store a value and
 * schedule a repaint; the path is built anew from the current size at each paint, so a resize
 * leaves nothing stale.
 */
#include "uikit/BorderedView.h"

#include "uikit/BorderGeometry.h"

#include <QPainter>

BorderedView::BorderedView(QWidget* parent) : QWidget(parent) {}

void BorderedView::setBackgroundColor(std::optional<QColor> color) {
  backgroundColor_ = std::move(color);
  update();
}

void BorderedView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void BorderedView::setBorderColor(std::optional<QColor> color) {
  borderColor_ = std::move(color);
  update();
}

void BorderedView::setBorderWidth(double width) {
  borderWidth_ = width;
  update();
}

void BorderedView::setFillColor(std::optional<QColor> color) {
  fillColor_ = std::move(color);
  update();
}

QPainterPath BorderedView::innerPath() const {
  return BorderGeometry::roundedPath(BorderGeometry::strokeRect(size(), borderWidth_), cornerRadius_);
}

void BorderedView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (backgroundColor_) painter.fillRect(rect(), *backgroundColor_);
  const QPainterPath path = innerPath();
  // Fill goes before border: with a border width of 4 the fill starts 2 pixels in, and the stroke
  // then covers the outer 4.
  if (fillColor_) painter.fillPath(path, *fillColor_);
  if (borderColor_) painter.strokePath(path, BorderGeometry::strokePen(*borderColor_, borderWidth_));
}
