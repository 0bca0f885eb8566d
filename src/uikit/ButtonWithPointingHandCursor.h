#pragma once

#include <QPushButton>

// A plain push button that shows the pointing-hand cursor over its whole area.
class ButtonWithPointingHandCursor : public QPushButton {
  Q_OBJECT

 public:
  explicit ButtonWithPointingHandCursor(QWidget* parent = nullptr) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
  }
};
