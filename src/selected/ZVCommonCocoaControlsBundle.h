#pragma once

#include "runtime/StringsBundle.h"

// The resource bundle of the common controls (the footer's string table),
// compiled into the application or installed beside it. Looked for once per
// process; without it the program stops.
class ZVCommonCocoaControlsBundle {
 public:
  static constexpr const char* kBundleName = "ZVCommonCocoaControls_ZVCommonCocoaControls.bundle";

  static const StringsBundle& shared();
  static QString path();
};
