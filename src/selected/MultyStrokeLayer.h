#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <vector>

class QPainter;

// A framed background: a rounded rectangle filled with one colour and
// outlined by one or more stroke colours laid over each other, drawn by
// shape layers it keeps in `strokeLayers`. Changing the fill, width, colours
// or corner radius builds the shape layers anew; a new size only moves and
// reshapes them. Coordinates are Qt's (y down); the main thread only.
class MultyStrokeLayer {
 public:
  // One outline over the bounds.
  struct ShapeLayer {
    double lineWidth = 1;
    // Only the first shape layer fills.
    std::optional<QColor> fillColor;
    QColor strokeColor;
    QRectF frame;
    QPainterPath path;
  };

  // A new layer starts with a clear fill, width 1, no stroke colours and no
  // shape layers. A copy takes the bounds and radius but none of the colours,
  // width or shape layers, as the design's copies of layers do.
  MultyStrokeLayer() = default;
  MultyStrokeLayer(const MultyStrokeLayer& other);
  MultyStrokeLayer& operator=(const MultyStrokeLayer&) = delete;

  const QColor& fillColor() const { return fillColor_; }
  void setFillColor(const QColor& color);
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width);
  const std::optional<QList<QColor>>& strokeColors() const { return strokeColors_; }
  void setStrokeColors(std::optional<QList<QColor>> colors);
  const std::vector<ShapeLayer>& strokeLayers() const { return strokeLayers_; }
  void setStrokeLayers(std::vector<ShapeLayer> layers) { strokeLayers_ = std::move(layers); }

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  const QRectF& bounds() const { return bounds_; }
  // A new size lays the sublayers out again.
  void setBounds(const QRectF& bounds);
  void layoutSublayers();

  // With `rebuild` the shape layers are made anew from the colours; without
  // it the ones there follow the bounds and corner radius.
  void updateStrokes(bool rebuild);

  // Draws the shape layers in order, each at its frame.
  void paint(QPainter& painter) const;

 private:
  QPainterPath roundedPath() const;

  QColor fillColor_ = Qt::transparent;
  double lineWidth_ = 1;
  std::optional<QList<QColor>> strokeColors_;
  std::vector<ShapeLayer> strokeLayers_;
  double cornerRadius_ = 0;
  QRectF bounds_;
};
