#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QWidget>
#include <optional>

// A view that fills a rounded rectangle inset from its bounds with a colour
// at an opacity; nothing without a colour.
class ZVColoredView : public QWidget {
  Q_OBJECT

 public:
  explicit ZVColoredView(QWidget* parent = nullptr) : QWidget(parent) {}

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);
  const std::optional<QColor>& color() const { return color_; }
  void setColor(std::optional<QColor> color);
  // Distances of the filled rectangle from the bounds. Setting them does not
  // repaint; the next painting uses them.
  const QMarginsF& inset() const { return inset_; }
  void setInset(const QMarginsF& inset) { inset_ = inset; }

  // The filled shape; empty when the insets leave no room. The radius is at
  // most half the rectangle's smaller side.
  QPainterPath fillPath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double cornerRadius_ = 0;
  double opacity_ = 1.0;
  std::optional<QColor> color_;
  QMarginsF inset_;
};
