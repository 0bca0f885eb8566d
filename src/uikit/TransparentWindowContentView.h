#pragma once

#include <QWidget>

// The content view of a transparent window: clear, clipped to its bounds,
// drawing nothing.
class TransparentWindowContentView : public QWidget {
  Q_OBJECT

 public:
  explicit TransparentWindowContentView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override {}
};
