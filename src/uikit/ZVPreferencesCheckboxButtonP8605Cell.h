#pragma once

#include "uikit/ZVButtonCellWithPaddingLocal.h"

// The cell of the narrower preferences checkboxes: the title sits 8 points right of its frame and
// half a point higher.
class ZVPreferencesCheckboxButtonP8605Cell : public ZVButtonCellWithPaddingLocal {
 public:
  ZVPreferencesCheckboxButtonP8605Cell() {
    setTextPaddingLeft(8);
    setTextPaddingTop(-0.5);
  }
};
