#pragma once

#include "foundation/KWBSelectionInfoMode.h"

// What a selection-info footer shows: 0 the size half alone, 1 the count
// half alone, 2 both. The main window's summary already names this
// enumeration; the footer shares it (selectionInfoModeFromRawValue makes one
// from a stored number, none for any other value).
using SelectionInfoMode = KWBSelectionInfoMode;
