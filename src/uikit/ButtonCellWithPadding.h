#pragma once

#include "uikit/ZVButtonCellWithPaddingLocal.h"

// The common controls' padded button cell: image and title each drawn in
// their frame moved by their own paddings, all 0 until set.
class ButtonCellWithPadding : public ZVButtonCellWithPaddingLocal {};
