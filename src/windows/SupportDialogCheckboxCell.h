#pragma once

#include "windows/ButtonCellWithPadding.h"
#include "windows/ButtonPaddingSource.h"

// The cell of the support dialog's check box: the title 8 points right of
// the image and half a point lower, once woken.
class SupportDialogCheckboxCell : public ButtonCellWithPadding, public ButtonPaddingSource {
 public:
  double customTextPaddingLeft() const { return customTextPaddingLeft_; }
  double customTextPaddingTop() const { return customTextPaddingTop_; }
  double textPadding() const override { return customTextPaddingLeft_; }

  void awakeFromNib() {
    setTextPaddingLeft(customTextPaddingLeft_);
    setTextPaddingTop(customTextPaddingTop_);
  }

 private:
  double customTextPaddingLeft_ = 8.0;
  double customTextPaddingTop_ = 0.5;
};
