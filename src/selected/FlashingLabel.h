#pragma once

#include <QWidget>

#include "diagram/FlashingStateLabel.h"

// The label in the diagram's centre while the Selected list's operation
// runs without the review sheet: its text flashes until the state is none.
class FlashingLabel : public QWidget, public FlashingStateLabel {
 public:
  explicit FlashingLabel(QWidget* parent = nullptr);

  int currentState() const override { return currentState_; }
  void configureWith(int state) override;
  void setHidden(bool hidden) override { QWidget::setHidden(hidden); }

 private:
  int currentState_ = 0;
};
