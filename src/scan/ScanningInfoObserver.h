#pragma once

#include <QByteArray>
#include <optional>

// What the scan model tells the window about the walk under way.
class ScanningInfoObserver {
 public:
  virtual ~ScanningInfoObserver() = default;
  // The path being scanned, or none when no walk runs.
  virtual void setScanningPath(const std::optional<QByteArray>& path) = 0;
  virtual bool isScanning() const = 0;
};
