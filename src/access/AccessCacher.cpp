/*
 * Keeps a table of yes or no answers, one per access type, which the constructor fills and
 * refreshCachedAccess brings up to date whenever the activation notification arrives. Both go
 * through the same steps of probing, comparing and storing, but only the refresh goes on to tell
 * the listener. Readers call hasAccess and are answered from the table when it has an entry.
 */
#include "access/AccessCacher.h"

#include "access/SecurityAndPrivacyAccessManager.h"
#include "foundation/Synchronized.h"

AccessCacher::AccessCacher(Probe probe, NotificationCenter& center)
    : probe_(probe ? std::move(probe) : Probe(&AccessCacher::probeAccess)), activation_(center) {
  for (const AccessType& type : AccessType::allTypes()) {
    const bool value = probe_(type);
    // The table starts empty, so isChange holds for each type here and a false answer is stored
    // just like a true one.
    if (isChange(type, value)) store(type, value);
  }
  // Observed only after the table is filled, so a refresh compares with real answers instead of
  // finding every type new.
  activation_.observe(kDidBecomeActiveNotification,
                      [this](const Notification& notification) { onAppBecomeActive(notification); });
}

bool AccessCacher::probeAccess(const AccessType& type) {
  // Full disk has to be handled first: its folderType() is documents, so falling through would
  // probe the Documents folder instead.
  if (type.isFullDisk()) return SecurityAndPrivacyAccessManager::isPermissionGranted(SecuryAndPrivacyPermissionType::fullDisk);
  return OptionallyAccessibleFolder::shared().isAccessible(type.folderType());
}

bool AccessCacher::hasAccess(const AccessType& type) {
  // An empty optional means no entry, which keeps a cached false from being mistaken for a missing
  // answer.
  const std::optional<bool> cached = synchronized(cachedAccessQueue_, [&]() -> std::optional<bool> {
    const auto found = cachedAccess_.find(type);
    if (found == cachedAccess_.end()) return std::nullopt;
    return found->second;
  });
  return cached ? *cached : probe_(type);
}

void AccessCacher::refreshCachedAccess() {
  for (const AccessType& type : AccessType::allTypes()) {
    const bool value = probe_(type);
    if (!isChange(type, value)) continue;
    // Stored before the listener is told, because a listener may read the new value back through
    // hasAccess, as ScanningAccessManager does.
    store(type, value);
    // The listener is held weakly: lock() keeps it alive for the call, and if it is gone the new
    // value is still kept.
    if (const std::shared_ptr<AccessCacherListener> listener = this->listener().lock()) {
      listener->accessCacherDidChangeAccess(type);
    }
  }
}

void AccessCacher::onAppBecomeActive(const Notification&) { refreshCachedAccess(); }

std::weak_ptr<AccessCacherListener> AccessCacher::listener() const {
  std::lock_guard lock(listenerLock_);
  return listener_;
}

void AccessCacher::setListener(std::weak_ptr<AccessCacherListener> listener) {
  std::lock_guard lock(listenerLock_);
  listener_ = std::move(listener);
}

bool AccessCacher::isChange(const AccessType& type, bool value) {
  return synchronized(cachedAccessQueue_, [&] {
    const auto found = cachedAccess_.find(type);
    return found == cachedAccess_.end() || found->second != value;
  });
}

void AccessCacher::store(const AccessType& type, bool value) {
  synchronized(cachedAccessQueue_, [&] { cachedAccess_[type] = value; });
}
