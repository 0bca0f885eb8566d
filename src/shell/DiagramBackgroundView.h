#pragma once

#include <QIcon>
#include <QWidget>

// A picture scaled into the view's bounds at the view's image opacity;
// nothing without one.
class DiagramBackgroundView : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramBackgroundView(QWidget* parent = nullptr) : QWidget(parent) {}

  const QIcon& image() const { return image_; }
  // A null icon means no picture. Repaints.
  void setImage(const QIcon& image);
  // How strongly the picture is drawn, from 0 to 1 (the default). Repaints.
  double imageOpacity() const { return imageOpacity_; }
  void setImageOpacity(double opacity);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QIcon image_;
  double imageOpacity_ = 1.0;
};
