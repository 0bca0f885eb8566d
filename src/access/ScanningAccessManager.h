#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "access/AccessCacher.h"
#include "access/ScanningAccessManagerListener.h"
#include "foundation/WeakDelegates.h"

// Remembers, for every access type, whether the application had it when the
// last scan started and whether it has it now, and derives from the two
// whether the scan's result still matches what may be read. Driven by the
// owner of scans: scanDidStart() and scanDidFinish() around each scan.
//
// The tables have one lock, held only around one table access and never
// together with the cacher's; listeners are added, removed and told on the
// main thread.
class ScanningAccessManager : public AccessCacherListener,
                              public std::enable_shared_from_this<ScanningAccessManager> {
  struct Passkey {};

 public:
  enum class Availability {
    available,
    unavailable,
    grantedAfterScanStarted,
    lockedAfterScanStarted
  };

  // The one over the real probes and the default notification centre.
  static const std::shared_ptr<ScanningAccessManager>& shared();
  // A manager over its own cacher (see AccessCacher for the arguments),
  // snapshot taken.
  static std::shared_ptr<ScanningAccessManager> create(
      AccessCacher::Probe probe = {}, NotificationCenter& center = NotificationCenter::defaultCenter());
  ScanningAccessManager(Passkey, AccessCacher::Probe probe, NotificationCenter& center);

  const std::function<void()>& performRescanBlock() const { return performRescanBlock_; }
  void setPerformRescanBlock(std::function<void()> block) { performRescanBlock_ = std::move(block); }
  void addListener(const std::shared_ptr<ScanningAccessManagerListener>& listener) { listeners_.add(listener); }
  void removeListener(const ScanningAccessManagerListener* listener) { listeners_.remove(listener); }

  bool isScanning() const { return isScanning_; }
  // A real change tells the listeners; afterwards, when not scanning, a
  // rescan is considered.
  void setIsScanning(bool scanning);

  void performRescan();
  void takeAccessSnapshot();
  void scanDidStart();
  void scanDidFinish();

  // The stored availability; unavailable when none is stored.
  Availability availability(const AccessType& type);
  // Derived afresh from the snapshot and the cached access, not stored.
  Availability currentAvailability(const AccessType& type);
  void accessCacherDidChangeAccess(const AccessType& type) override;
  void updateAvailability(const AccessType& type);
  // When no scan runs, checks on the main thread whether full disk access
  // was granted after the last scan started, and if so rescans.
  void rescanIfNeeded();

  AccessCacher& accessCacher() { return accessCacher_; }

 private:
  AccessCacher accessCacher_;
  std::function<void()> performRescanBlock_;
  WeakDelegates<ScanningAccessManagerListener> listeners_;
  std::mutex syncQueue_;
  std::map<AccessType, bool> accessBeforeRescan_;
  std::map<AccessType, Availability> availabilityByType_;
  std::atomic<bool> isScanning_{false};
  std::atomic<bool> rescanCheckQueued_{false};
};
