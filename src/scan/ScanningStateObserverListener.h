#pragma once

class ScanningInfoObserver;

// Told once per change of the scan-state observer's state, after the new
// state is in place.
class ScanningStateObserverListener {
 public:
  virtual ~ScanningStateObserverListener() = default;
  virtual void scanningStateChanged(ScanningInfoObserver& observer) = 0;
};
