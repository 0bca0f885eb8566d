#pragma once

#include <QWidget>

// A panel's background view that draws nothing of its own.
class PanelBackgroudView : public QWidget {
  Q_OBJECT

 public:
  explicit PanelBackgroudView(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {}
};
