#pragma once

#include <QPainterPath>
#include <QWidget>

// The background of the main window's bottom bar: two translucent fills
// whose bottom-right corner is rounded like the window's.
class BottomBarBackgroundView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kCornerRadius = 32.0;

  explicit BottomBarBackgroundView(QWidget* parent = nullptr) : QWidget(parent) {}

  // The filled outline in this view's coordinates.
  QPainterPath fillPath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
