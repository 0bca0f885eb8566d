#pragma once

#include "uikit/ZVButtonCellWithPaddingLocal.h"

// The application's own padded button cell, for its own checkboxes and image
// buttons; it places and draws exactly as the toolkit's.
class ButtonCellWithPaddingLocal : public ZVButtonCellWithPaddingLocal {};
