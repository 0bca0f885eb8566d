#include "uikit/ColoredView.h"

#include "uikit/BorderGeometry.h"

#include <QPainter>

ColoredView::ColoredView(QWidget* parent) : QWidget(parent) {}

void ColoredView::setBackgroundColor(std::optional<QColor> color) {
  backgroundColor_ = std::move(color);
  update();
}

void ColoredView::setBorderColor(std::optional<QColor> color) {
  borderColor_ = std::move(color);
  update();
}

void ColoredView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void ColoredView::setBorderWidth(double width) {
  borderWidth_ = width;
  update();
}

QPainterPath ColoredView::drawingPath() const {
  return BorderGeometry::roundedPath(BorderGeometry::strokeRect(size(), borderWidth_), cornerRadius_);
}

void ColoredView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!borderColor_ && !backgroundColor_) return;
  const QPainterPath path = drawingPath();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (backgroundColor_) painter.fillPath(path, *backgroundColor_);
  if (borderColor_) painter.strokePath(path, BorderGeometry::strokePen(*borderColor_, borderWidth_));
}
