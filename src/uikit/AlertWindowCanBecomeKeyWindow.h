#pragma once

#include "uikit/BackgroundWindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

// An ordinary window for alerts that always takes the keyboard. While it is
// movable by its background, dragging the background moves it.
class AlertWindowCanBecomeKeyWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AlertWindowCanBecomeKeyWindow(QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {}

  virtual bool canBecomeKeyWindow() const { return true; }

  bool isMovableByWindowBackground() const { return movableByWindowBackground_; }
  void setMovableByWindowBackground(bool movable) { movableByWindowBackground_ = movable; }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (movableByWindowBackground_ && isWindow() && event->button() == Qt::LeftButton) {
      event->accept();
      BackgroundWindowDrag::pressed(*this, *event);
      return;
    }
    QWidget::mousePressEvent(event);
  }

 private:
  bool movableByWindowBackground_ = false;
};
