#pragma once

#include <QIcon>
#include <QWidget>

// A picture scaled into the view's bounds; nothing without one.
class DiagramBackgroundView : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramBackgroundView(QWidget* parent = nullptr) : QWidget(parent) {}

  const QIcon& image() const { return image_; }
  // A null icon means no picture. Repaints.
  void setImage(const QIcon& image);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QIcon image_;
};
