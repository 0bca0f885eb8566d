#pragma once

#include <QColor>
#include <QWidget>

// A box with a filled, rounded background and a rounded border around it.
// The fill lies inside the border; a border of width 0 draws nothing.
class CustomSectionView : public QWidget {
  Q_OBJECT

 public:
  explicit CustomSectionView(QWidget* parent = nullptr) : QWidget(parent) {}

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  const QColor& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const QColor& color);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  const QColor& borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);

  // What paintEvent fills: the bounds inset by the border width.
  QRectF fillRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double cornerRadius_ = 10.0;
  QColor backgroundColor_ = Qt::black;
  double borderWidth_ = 0.5;
  QColor borderColor_ = Qt::black;
};
