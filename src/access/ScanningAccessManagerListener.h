#pragma once

class AccessType;
class ScanningAccessManager;

// Told of the scan-time bookkeeping's changes, on the main thread.
class ScanningAccessManagerListener {
 public:
  virtual ~ScanningAccessManagerListener() = default;
  virtual void scanningAccessManagerDidChangeScanningState(ScanningAccessManager& manager, bool isScanning) = 0;
  virtual void scanningAccessManagerDidChangeAvailabilityFor(ScanningAccessManager& manager, const AccessType& type) = 0;
};
