/*
 * Gives its rectangle to the layer it owns, both when the layer is set and on a resize, and leaves
 * the painting to that layer.
 */
#include "selected/MultyStrokeBackgroundView.h"

#include <QPainter>

MultyStrokeBackgroundView::MultyStrokeBackgroundView(QWidget* parent) : QWidget(parent) {}

void MultyStrokeBackgroundView::setLayer(std::unique_ptr<MultyStrokeLayer> layer) {
  layer_ = std::move(layer);
  if (layer_) layer_->setBounds(QRectF(rect()));
  update();
}

void MultyStrokeBackgroundView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (layer_) layer_->setBounds(QRectF(rect()));
}

void MultyStrokeBackgroundView::paintEvent(QPaintEvent*) {
  if (!layer_) return;
  QPainter painter(this);
  layer_->paint(painter);
}
