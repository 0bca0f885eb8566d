#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

class ObservableBoolean;

// What the scan model tells the window about the walk under way.
class ScanningInfoObserver {
 public:
  virtual ~ScanningInfoObserver() = default;
  // The path being scanned, or none when no walk runs.
  virtual void setScanningPath(const std::optional<QByteArray>& path) = 0;
  // True while a scanning path is set.
  virtual std::shared_ptr<ObservableBoolean> isScanning() const = 0;
};
