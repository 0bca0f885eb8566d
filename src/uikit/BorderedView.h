#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>
#include <optional>

// A view that paints an optional background over its whole bounds, then an
// optional fill and an optional border along a rounded rectangle inset by
// half the border width. Every setter repaints the view.
class BorderedView : public QWidget {
  Q_OBJECT

 public:
  explicit BorderedView(QWidget* parent = nullptr);

  const std::optional<QColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<QColor> color);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  const std::optional<QColor>& borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<QColor> color);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  const std::optional<QColor>& fillColor() const { return fillColor_; }
  void setFillColor(std::optional<QColor> color);

  // The inner rounded rectangle that is filled and stroked.
  QPainterPath innerPath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> backgroundColor_;
  double cornerRadius_ = 0;
  std::optional<QColor> borderColor_;
  double borderWidth_ = 0;
  std::optional<QColor> fillColor_;
};
