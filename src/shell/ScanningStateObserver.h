#pragma once

#include "foundation/ObservableBoolean.h"
#include "scan/ScanningInfoObserver.h"
#include "scan/ScanningStateObserverListener.h"
#include "scan/ScanningStateObserverState.h"
#include "uikit/ZVWeakObjects.h"

#include <QByteArray>
#include <memory>
#include <optional>

class SimpleObservableBoolean;

// Tells the user interface whether a walk runs and whether it walks the root
// selected in the sidebar. The scan model sets the walked path (none when
// the walk ends); the main window sets the selected root's path. From the
// two it derives the state and tells its weakly held listeners once per
// real change. Main thread only.
class ScanningStateObserver : public ScanningInfoObserver,
                              public ObservableBooleanListener,
                              public std::enable_shared_from_this<ScanningStateObserver> {
 public:
  // A new observer, already listening to its own scanning boolean.
  static std::shared_ptr<ScanningStateObserver> create();
  ~ScanningStateObserver() override;

  std::shared_ptr<ObservableBoolean> isScanning() const override;
  const std::optional<QByteArray>& scanningPath() const override { return scanningPath_; }
  void setScanningPath(const std::optional<QByteArray>& path) override;
  const std::optional<QByteArray>& selectedVolumePath() const { return selectedVolumePath_; }
  void setSelectedVolumePath(const std::optional<QByteArray>& path);

  ScanningStateObserverState state() const override { return state_; }
  // Tells the listeners when the value differs from the current one.
  void setState(ScanningStateObserverState state);

  void add(const std::shared_ptr<ScanningStateObserverListener>& listener) override { listeners_.add(listener); }
  void remove(const ScanningStateObserverListener* listener) override { listeners_.remove(listener); }

  void updateState();
  void observableBooleanValueChanged(ObservableBoolean& sender) override;

  // Whether two paths name the same root: the same bytes, or the same text
  // up to Unicode canonical equivalence.
  static bool samePath(const std::optional<QByteArray>& first, const std::optional<QByteArray>& second);

 private:
  ScanningStateObserver();
  bool isListed(const ScanningStateObserverListener* listener) const;

  ZVWeakObjects<ScanningStateObserverListener> listeners_;
  std::shared_ptr<SimpleObservableBoolean> isScanning_;
  std::optional<QByteArray> scanningPath_;
  std::optional<QByteArray> selectedVolumePath_;
  ScanningStateObserverState state_ = ScanningStateObserverState::notScanning;
};
