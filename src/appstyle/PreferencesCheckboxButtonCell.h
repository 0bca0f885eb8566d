#pragma once

#include "uikit/ZVPreferencesCheckboxButtonP8605Cell.h"

// The cell of the application's preferences checkboxes.
class PreferencesCheckboxButtonCell : public ZVPreferencesCheckboxButtonP8605Cell {};
