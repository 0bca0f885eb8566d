#pragma once

#include "uikit/ButtonCellWithPadding.h"
#include "uikit/ButtonPaddingSource.h"

// The cell of a padded check box: its title moved by its own left and top
// paddings once woken; the left padding also widens the box.
class PaddedCheckboxCell : public ButtonCellWithPadding, public ButtonPaddingSource {
 public:
  PaddedCheckboxCell(double customTextPaddingLeft, double customTextPaddingTop)
      : customTextPaddingLeft_(customTextPaddingLeft), customTextPaddingTop_(customTextPaddingTop) {}

  double customTextPaddingLeft() const { return customTextPaddingLeft_; }
  double customTextPaddingTop() const { return customTextPaddingTop_; }
  double textPadding() const override { return customTextPaddingLeft_; }

  void awakeFromNib() {
    setTextPaddingLeft(customTextPaddingLeft_);
    setTextPaddingTop(customTextPaddingTop_);
  }

 private:
  double customTextPaddingLeft_;
  double customTextPaddingTop_;
};
