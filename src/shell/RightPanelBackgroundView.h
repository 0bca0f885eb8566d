#pragma once

#include <QPainterPath>
#include <QWidget>

// The framed panel behind the overview: a translucent fill with rounded
// corners of a settable radius (0: a plain rectangle).
class RightPanelBackgroundView : public QWidget {
  Q_OBJECT

 public:
  explicit RightPanelBackgroundView(QWidget* parent = nullptr) : QWidget(parent) {}

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);

  // The filled outline in this view's coordinates.
  QPainterPath fillPath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double cornerRadius_ = 0;
};
