#pragma once

#include "foundation/KWBSelectionInfo.h"
#include "selected/SelectionInfoListener.h"
#include "selected/SelectionInfoMode.h"
#include "uikit/ZVWeakObjects.h"

// A selection summary that footers follow: the count, size and layout mode of
// KWBSelectionInfo plus the weakly held footers to tell when they change.
class SelectionInfo : public KWBSelectionInfo {
 public:
  virtual ZVWeakObjects<SelectionInfoListener>& listeners() = 0;
  // Whether the size leaves out what the scan could not read in the items.
  virtual bool leavesOutUnread() const = 0;
};
