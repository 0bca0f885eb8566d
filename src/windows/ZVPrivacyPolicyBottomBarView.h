#pragma once

#include "uikit/ColoredView.h"

// The privacy window's bottom bar: a coloured view whose corner radius
// rounds only its two bottom corners, drawn at its own alpha.
class ZVPrivacyPolicyBottomBarView : public ColoredView {
  Q_OBJECT

 public:
  explicit ZVPrivacyPolicyBottomBarView(QWidget* parent = nullptr) : ColoredView(parent) {}

  double alphaValue() const { return alphaValue_; }
  void setAlphaValue(double alpha);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double alphaValue_ = 1;
};
