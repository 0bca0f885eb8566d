/*
 * Checks how MultyStrokeLayer turns its settings into shape layers: one for each stroke colour, in
 * list order, with only the first carrying the fill. Later changes of bounds or radius must reach
 * the shapes already made, and the shapes go when the colours do.
 */
#include <gtest/gtest.h>

#include <QPainterPath>

#include "selected/MultyStrokeLayer.h"

namespace {

// The expected outline starts at the origin, as the shape's path is relative to its own frame.
// QPainterPath compares element by element, so size and radius must both match.
QPainterPath roundedOver(const QSizeF& size, double radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
  return path;
}

TEST(MultyStrokeLayer, OneShapeLayerPerStrokeColourOnlyTheFirstFilledAllFollowingBoundsAndRadius) {
  MultyStrokeLayer layer;
  layer.setBounds(QRectF(0, 0, 100, 40));
  layer.setCornerRadius(14);
  layer.setFillColor(QColor(2, 26, 51, 61));
  layer.setLineWidth(2);
  layer.setStrokeColors(QList<QColor>{Qt::red, Qt::blue});

  ASSERT_EQ(layer.strokeLayers().size(), 2u);
  const auto& first = layer.strokeLayers()[0];
  const auto& second = layer.strokeLayers()[1];
  EXPECT_EQ(first.fillColor, QColor(2, 26, 51, 61));
  EXPECT_FALSE(second.fillColor.has_value());
  EXPECT_EQ(first.strokeColor, QColor(Qt::red));
  EXPECT_EQ(second.strokeColor, QColor(Qt::blue));
  EXPECT_EQ(second.lineWidth, 2);

  layer.setBounds(QRectF(0, 0, 180, 60));
  ASSERT_EQ(layer.strokeLayers().size(), 2u) << "a resize moves the shape layers, it makes none";
  for (const auto& shape : layer.strokeLayers()) {
    EXPECT_EQ(shape.frame, QRectF(0, 0, 180, 60));
    EXPECT_EQ(shape.path, roundedOver(QSizeF(180, 60), 14));
  }

  // The radius falls from 14 to 6 while the size stays 180 by 60, so only the corners of the paths
  // may differ.
  layer.setCornerRadius(6);
  for (const auto& shape : layer.strokeLayers()) EXPECT_EQ(shape.path, roundedOver(QSizeF(180, 60), 6));
  EXPECT_TRUE(layer.strokeLayers()[0].fillColor.has_value());
}

TEST(MultyStrokeLayer, NoOrEmptyStrokeColoursLeaveNoShapeLayers) {
  MultyStrokeLayer layer;
  EXPECT_EQ(layer.fillColor(), QColor(Qt::transparent));
  EXPECT_EQ(layer.lineWidth(), 1);
  EXPECT_FALSE(layer.strokeColors().has_value());

  layer.setStrokeColors(QList<QColor>{Qt::red, Qt::green, Qt::blue});
  ASSERT_EQ(layer.strokeLayers().size(), 3u);
  layer.setStrokeColors(QList<QColor>{});
  EXPECT_TRUE(layer.strokeLayers().empty());
  // Refilled so that nullopt has a shape layer to clear; after the empty list alone the last check
  // would prove nothing.
  layer.setStrokeColors(QList<QColor>{Qt::red});
  layer.setStrokeColors(std::nullopt);
  EXPECT_TRUE(layer.strokeLayers().empty());
}

TEST(MultyStrokeLayer, ACopyTakesNeitherColoursNorWidthNorShapeLayers) {
  MultyStrokeLayer layer;
  layer.setBounds(QRectF(0, 0, 50, 20));
  layer.setCornerRadius(5);
  layer.setFillColor(Qt::yellow);
  layer.setLineWidth(3);
  layer.setStrokeColors(QList<QColor>{Qt::red});

  // The copy starts from the same defaults as a new layer, so whoever copies one must set the
  // colours and width again.
  const MultyStrokeLayer copy(layer);
  EXPECT_EQ(copy.fillColor(), QColor(Qt::transparent));
  EXPECT_EQ(copy.lineWidth(), 1);
  EXPECT_FALSE(copy.strokeColors().has_value());
  EXPECT_TRUE(copy.strokeLayers().empty());
  EXPECT_EQ(copy.cornerRadius(), 5);
}

}  // namespace
