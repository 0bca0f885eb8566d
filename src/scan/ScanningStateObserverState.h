#pragma once

#include <optional>

// Whether a walk runs and whether it walks the root selected in the sidebar.
enum class ScanningStateObserverState : int {
  notScanning = 0,
  scanningOtherRoot = 1,
  scanningSelectedRoot = 2,
};

inline std::optional<ScanningStateObserverState> scanningStateObserverStateFromRawValue(int rawValue) {
  if (rawValue < 0 || rawValue > 2) return std::nullopt;
  return static_cast<ScanningStateObserverState>(rawValue);
}
