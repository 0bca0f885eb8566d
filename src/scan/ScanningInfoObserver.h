#pragma once

#include "scan/ScanningStateObserverState.h"

#include <QByteArray>
#include <memory>
#include <optional>

class ObservableBoolean;
class ScanningStateObserverListener;

// The scan-state observer as the scan model and the lists see it: the scan
// model tells it the walked path; the lists read the derived state and
// listen for its changes.
class ScanningInfoObserver {
 public:
  virtual ~ScanningInfoObserver() = default;
  // The path being scanned, or none when no walk runs.
  virtual const std::optional<QByteArray>& scanningPath() const = 0;
  virtual void setScanningPath(const std::optional<QByteArray>& path) = 0;
  // True while a scanning path is set.
  virtual std::shared_ptr<ObservableBoolean> isScanning() const = 0;
  virtual ScanningStateObserverState state() const = 0;
  // Listeners are held weakly; one may remove itself or another while it is
  // being told, and a removed one is told no more.
  virtual void add(const std::shared_ptr<ScanningStateObserverListener>& listener) = 0;
  virtual void remove(const ScanningStateObserverListener* listener) = 0;
};
