#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>
#include <optional>

// The toolkit's background view: fills a rectangle just inside its bounds
// with an optional colour and strokes it with an optional border, with square
// corners at radius 0 and rounded ones at any radius above it. Every setter
// repaints the view.
class ColoredView : public QWidget {
  Q_OBJECT

 public:
  explicit ColoredView(QWidget* parent = nullptr);

  const std::optional<QColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<QColor> color);
  const std::optional<QColor>& borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<QColor> color);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  // Which corners the radius rounds, numbered as the design numbers them
  // (its y axis points up): 1 lower left, 2 lower right, 4 upper left,
  // 8 upper right; all four at first.
  unsigned maskedCorners() const { return maskedCorners_; }
  void setMaskedCorners(unsigned corners);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);

  // What paintEvent fills and strokes: the bounds inset by half the border
  // width, rounded by any corner radius above 0.
  QPainterPath drawingPath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> backgroundColor_;
  std::optional<QColor> borderColor_;
  double cornerRadius_ = 0;
  unsigned maskedCorners_ = 15;
  double borderWidth_ = 0;
};
