#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// A view that shows what lies behind it inside its window, blurred with a
// Gaussian blur, under a translucent tint colour.
class ZVBluredView : public QWidget {
  Q_OBJECT

 public:
  explicit ZVBluredView(QWidget* parent = nullptr);

  const QColor& color() const { return color_; }
  void setColor(const QColor& color);
  double blurRadius() const { return blurRadius_; }
  void setBlurRadius(double radius);

  // The radius of the blur in use: every change of the radius replaces the
  // previous blur by a new one.
  std::optional<double> blurFilterRadius() const { return blurFilterRadius_; }

 protected:
  void setUpBlurLayer();
  void applyBlurFilter();
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  double blurRadius_ = 1.0;
  std::optional<double> blurFilterRadius_;
};
