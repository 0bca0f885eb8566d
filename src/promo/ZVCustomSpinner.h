#pragma once

#include <QWidget>

// A view that shows that something is being worked on, started and stopped
// by its owner.
class ZVCustomSpinner : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  virtual void startAnimation() = 0;
  virtual void stopAnimation() = 0;
};
