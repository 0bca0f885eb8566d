#pragma once

#include <QWidget>

// An ordinary window for alerts that always takes the keyboard.
class AlertWindowCanBecomeKeyWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AlertWindowCanBecomeKeyWindow(QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {}

  virtual bool canBecomeKeyWindow() const { return true; }
};
