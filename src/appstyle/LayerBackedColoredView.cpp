/*
 * Keeps the colour asked for apart from the colour painted, which changes only when setColor()
 * runs after waking.
 */
#include "appstyle/LayerBackedColoredView.h"

#include <QPainter>

void LayerBackedColoredView::setColor(std::optional<QColor> color) {
  color_ = std::move(color);
  if (!layerBacked_) return;
  layerBackgroundColor_ = color_;
  update();
}

void LayerBackedColoredView::paintEvent(QPaintEvent*) {
  if (!layerBackgroundColor_) return;
  QPainter painter(this);
  painter.fillRect(rect(), *layerBackgroundColor_);
}
