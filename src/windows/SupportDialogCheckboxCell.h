#pragma once

#include "uikit/PaddedCheckboxCell.h"

// The cell of the support dialog's check box: the title 8 points right of
// the image and half a point lower, once woken.
class SupportDialogCheckboxCell : public PaddedCheckboxCell {
 public:
  SupportDialogCheckboxCell() : PaddedCheckboxCell(8.0, 0.5) {}
};
