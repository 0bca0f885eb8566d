#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "access/AccessCacherListener.h"
#include "access/AccessType.h"
#include "runtime/NotificationCenter.h"

// The last probe result of every access type, probed once when made and
// again each time the application becomes active (the user may have changed
// permissions elsewhere meanwhile). The table has its own lock, held only
// around one table access: probes and the listener run outside it.
class AccessCacher {
 public:
  using Probe = std::function<bool(const AccessType&)>;
  static inline const QString kDidBecomeActiveNotification = QStringLiteral("NSApplicationDidBecomeActiveNotification");

  // `probe` answers one type (the real probes when empty); activations come
  // from `center`, which must outlive the cacher.
  explicit AccessCacher(Probe probe = {}, NotificationCenter& center = NotificationCenter::defaultCenter());
  AccessCacher(const AccessCacher&) = delete;
  AccessCacher& operator=(const AccessCacher&) = delete;

  // The real probe of one type.
  static bool probeAccess(const AccessType& type);

  // The cached value; without one a live probe, answered but not kept.
  bool hasAccess(const AccessType& type);
  // Probes every type and tells the listener of each that changed.
  void refreshCachedAccess();
  void onAppBecomeActive(const Notification& notification);

  std::weak_ptr<AccessCacherListener> listener() const;
  void setListener(std::weak_ptr<AccessCacherListener> listener);

 private:
  // Whether `value` differs from the cached one (or none is cached).
  bool isChange(const AccessType& type, bool value);
  void store(const AccessType& type, bool value);

  Probe probe_;
  mutable std::mutex listenerLock_;
  std::weak_ptr<AccessCacherListener> listener_;
  std::mutex cachedAccessQueue_;
  std::map<AccessType, bool> cachedAccess_;
  // Last, so the registration goes first when the cacher goes away.
  NotificationObserverScope activation_;
};
