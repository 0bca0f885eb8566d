/*
 * Tracks how access to each type compares with the last snapshot, and asks for a rescan when full
 * disk access has been gained since then. A snapshot is taken on creation and at each scan start;
 * later changes arrive from accessCacher_ and go through updateAvailability, which stores the new
 * state and tells the listeners. A full disk update or the end of a scan leads to rescanIfNeeded,
 * which leaves the final decision to a check on the main thread. The two maps are read and written
 * under syncQueue_, which is released before listeners run.
 */
#include "access/ScanningAccessManager.h"

#include "foundation/Synchronized.h"
#include "runtime/MainThread.h"

const std::shared_ptr<ScanningAccessManager>& ScanningAccessManager::shared() {
  static const std::shared_ptr<ScanningAccessManager> manager = create();
  return manager;
}

std::shared_ptr<ScanningAccessManager> ScanningAccessManager::create(AccessCacher::Probe probe,
                                                                     NotificationCenter& center) {
  auto manager = std::make_shared<ScanningAccessManager>(Passkey{}, std::move(probe), center);
  // These steps cannot move into the constructor: the weak pointer needs the finished shared_ptr,
  // and so does weak_from_this, which the snapshot reaches through rescanIfNeeded.
  manager->accessCacher_.setListener(std::weak_ptr<AccessCacherListener>(manager));
  manager->takeAccessSnapshot();
  return manager;
}

ScanningAccessManager::ScanningAccessManager(Passkey, AccessCacher::Probe probe, NotificationCenter& center)
    : accessCacher_(std::move(probe), center) {}

void ScanningAccessManager::setIsScanning(bool scanning) {
  // The exchange sets the flag and reads the old value in one step, so repeating the same state
  // tells the listeners nothing.
  if (isScanning_.exchange(scanning) == scanning) return;
  listeners_.forEach([&](ScanningAccessManagerListener& listener) {
    listener.scanningAccessManagerDidChangeScanningState(*this, scanning);
  });
  // Reads the flag again instead of the argument, since a listener may have started another scan
  // meanwhile.
  if (!isScanning_) rescanIfNeeded();
}

void ScanningAccessManager::performRescan() {
  if (performRescanBlock_) performRescanBlock_();
}

void ScanningAccessManager::takeAccessSnapshot() {
  for (const AccessType& type : AccessType::allTypes()) {
    const bool access = accessCacher_.hasAccess(type);
    // Written before updateAvailability, which compares against it. If access stays the same in
    // between, the state becomes available or unavailable, and an earlier grantedAfterScanStarted
    // is cleared.
    synchronized(syncQueue_, [&] { accessBeforeRescan_[type] = access; });
    updateAvailability(type);
  }
}

void ScanningAccessManager::scanDidStart() {
  // Comes before the state change, so listeners told that a scan began find availability already
  // measured against the new snapshot.
  takeAccessSnapshot();
  setIsScanning(true);
}

void ScanningAccessManager::scanDidFinish() { setIsScanning(false); }

ScanningAccessManager::Availability ScanningAccessManager::availability(const AccessType& type) {
  return synchronized(syncQueue_, [&] {
    const auto found = availabilityByType_.find(type);
    return found == availabilityByType_.end() ? Availability::unavailable : found->second;
  });
}

ScanningAccessManager::Availability ScanningAccessManager::currentAvailability(const AccessType& type) {
  // A type with no snapshot entry counts as not accessible before.
  const bool before = synchronized(syncQueue_, [&] {
    const auto found = accessBeforeRescan_.find(type);
    return found != accessBeforeRescan_.end() && found->second;
  });
  const bool now = accessCacher_.hasAccess(type);
  // Access that was false at the snapshot and is true now gives grantedAfterScanStarted; true then
  // and false now gives lockedAfterScanStarted.
  if (before) return now ? Availability::available : Availability::lockedAfterScanStarted;
  return now ? Availability::grantedAfterScanStarted : Availability::unavailable;
}

void ScanningAccessManager::accessCacherDidChangeAccess(const AccessType& type) { updateAvailability(type); }

void ScanningAccessManager::updateAvailability(const AccessType& type) {
  const Availability current = currentAvailability(type);
  const bool changed = synchronized(syncQueue_, [&] {
    const auto found = availabilityByType_.find(type);
    return found == availabilityByType_.end() || found->second != current;
  });
  if (changed) {
    // Stored before the listeners are told, so one that calls availability gets the new state.
    synchronized(syncQueue_, [&] { availabilityByType_[type] = current; });
    listeners_.forEach([&](ScanningAccessManagerListener& listener) {
      listener.scanningAccessManagerDidChangeAvailabilityFor(*this, type);
    });
  }
  // Only full disk access can lead to a rescan; a change to a single folder is just announced.
  // This runs even when the state is unchanged, as the queued check decides whether a rescan is
  // due.
  if (type.isFullDisk()) rescanIfNeeded();
}

void ScanningAccessManager::rescanIfNeeded() {
  // A grant made during a scan is not lost: setIsScanning calls this again when the scan ends.
  if (isScanning_) return;
  // One check waits at a time: several changes in a row ask once.
  if (rescanCheckQueued_.exchange(true)) return;
  // The weak capture keeps a waiting check from prolonging the manager's life.
  MainThread::dispatchAsync([weak = weak_from_this()] {
    const std::shared_ptr<ScanningAccessManager> self = weak.lock();
    if (!self) return;
    // Cleared before the state is read, so a change that arrives during the check or the rescan
    // can queue another one.
    self->rescanCheckQueued_ = false;
    // A scan may have started since the check was queued.
    if (!self->isScanning_ && self->availability(AccessType::fullDisk()) == Availability::grantedAfterScanStarted) {
      self->performRescan();
    }
  });
}
