#pragma once

#include "uikit/PaddedCheckboxCell.h"

// The cell of the media-resources dialog's check box: the title 4 points
// right of the image, once woken.
class ZVMediaResourcesCheckboxCell : public PaddedCheckboxCell {
 public:
  ZVMediaResourcesCheckboxCell() : PaddedCheckboxCell(4.0, 0.0) {}
};
