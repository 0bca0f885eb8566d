#pragma once

#include "uikit/ZVButtonCellWithPaddingLocal.h"

// The cell of the general preferences' checkboxes: the title sits 14 points right of its frame and
// half a point higher.
class ZVPreferencesCheckboxButtonCell : public ZVButtonCellWithPaddingLocal {
 public:
  ZVPreferencesCheckboxButtonCell() {
    setTextPaddingLeft(14);
    setTextPaddingTop(-0.5);
  }
};
