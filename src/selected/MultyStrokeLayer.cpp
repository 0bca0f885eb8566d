/*
 * Keeps a shape layer for each stroke colour and paints them in order, later outlines over earlier
 * ones. The setters for fill, width, colours and radius rebuild the shape layers from the stored
 * values, while new bounds only give the existing ones a new frame and path. A rebuild without
 * stroke colours leaves no shape layers, so the fill is not painted either.
 */
#include "selected/MultyStrokeLayer.h"

#include <QPainter>

MultyStrokeLayer::MultyStrokeLayer(const MultyStrokeLayer& other)
    : cornerRadius_(other.cornerRadius_), bounds_(other.bounds_) {}

void MultyStrokeLayer::setFillColor(const QColor& color) {
  fillColor_ = color;
  updateStrokes(true);
}

void MultyStrokeLayer::setLineWidth(double width) {
  lineWidth_ = width;
  updateStrokes(true);
}

void MultyStrokeLayer::setStrokeColors(std::optional<QList<QColor>> colors) {
  strokeColors_ = std::move(colors);
  updateStrokes(true);
}

void MultyStrokeLayer::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  updateStrokes(true);
}

void MultyStrokeLayer::setBounds(const QRectF& bounds) {
  bounds_ = bounds;
  layoutSublayers();
}

void MultyStrokeLayer::layoutSublayers() { updateStrokes(false); }

QPainterPath MultyStrokeLayer::roundedPath() const {
  // The shape's own coordinates: its frame is the bounds.
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), bounds_.size()), cornerRadius_, cornerRadius_);
  return path;
}

void MultyStrokeLayer::updateStrokes(bool rebuild) {
  if (!rebuild) {
    for (ShapeLayer& layer : strokeLayers_) {
      layer.frame = bounds_;
      layer.path = roundedPath();
    }
    return;
  }
  strokeLayers_.clear();
  if (!strokeColors_ || strokeColors_->isEmpty()) return;
  for (const QColor& color : *strokeColors_) {
    ShapeLayer layer;
    layer.lineWidth = lineWidth_;
    // A fill in a later layer would cover the strokes painted before it.
    if (strokeLayers_.empty()) layer.fillColor = fillColor_;
    layer.strokeColor = color;
    layer.frame = bounds_;
    layer.path = roundedPath();
    strokeLayers_.push_back(std::move(layer));
  }
}

void MultyStrokeLayer::paint(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const ShapeLayer& layer : strokeLayers_) {
    painter.save();
    // The path starts at (0, 0), so the painter moves to the frame's corner first; bounds at (10,
    // 5) put the outline there.
    painter.translate(layer.frame.topLeft());
    if (layer.fillColor) painter.fillPath(layer.path, *layer.fillColor);
    // The stroke is centred on the path: a width of 2 reaches 1 inside the bounds and 1 outside.
    painter.strokePath(layer.path, QPen(layer.strokeColor, layer.lineWidth));
    painter.restore();
  }
  painter.restore();
}
