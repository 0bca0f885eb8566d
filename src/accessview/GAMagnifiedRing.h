#pragma once

#include <QWidget>

// The gradient ring of a magnified circle: a circle stroked 8 wide along the
// edge of its bounds, its colour running from the ring's start colour on the
// left to its end colour on the right. Lies over the circle's content and
// lets the mouse through; the circle's round clip keeps its inner half.
class GAMagnifiedRing : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kLineWidth = 8;

  explicit GAMagnifiedRing(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
