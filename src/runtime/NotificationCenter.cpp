/*
 * Keeps the observers in one list under a mutex and calls their handlers with the mutex free, so a
 * handler may itself add, remove or post. Removal both empties the shared handler and erases its
 * entry, which lets a delivery already under way skip it.
 */
#include "runtime/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const void* owner, const QString& name, Handler handler,
                                                               const QVariant& object) {
  std::lock_guard lock(mutex_);
  const ObserverId id = nextId_++;
  entries_.push_back(Entry{id, owner, name, object, std::make_shared<Handler>(std::move(handler))});
  return id;
}

void NotificationCenter::removeIf(const std::function<bool(const Entry&)>& match) {
  std::lock_guard lock(mutex_);
  for (Entry& entry : entries_) {
    // Clearing the shared handler stops a delivery that is walking a snapshot.
    if (match(entry)) *entry.handler = nullptr;
  }
  // `match` runs again here, still under the mutex, so it must give the same answers and never
  // call back into the centre.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), match), entries_.end());
}

void NotificationCenter::removeObserver(ObserverId id) {
  removeIf([id](const Entry& entry) { return entry.id == id; });
}

void NotificationCenter::removeObserver(const void* owner) {
  removeIf([owner](const Entry& entry) { return entry.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const QString& name) {
  removeIf([owner, &name](const Entry& entry) { return entry.owner == owner && entry.name == name; });
}

void NotificationCenter::post(const Notification& notification) {
  std::vector<std::shared_ptr<Handler>> handlers;
  {
    std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
      if (entry.name != notification.name) continue;
      // An observer registered for one object does not hear a post that carries none.
      if (entry.object.isValid() && entry.object != notification.object) continue;
      // An observer added once this walk is done misses the current notification.
      handlers.push_back(entry.handler);
    }
  }
  for (const auto& handler : handlers) {
    Handler call;
    {
      std::lock_guard lock(mutex_);
      // The copy keeps the handler's captures alive through the call; a removal after this point
      // neither stops that call nor waits for it.
      call = *handler;  // empty when the observer was removed meanwhile
    }
    if (call) call(notification);
  }
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo) {
  post(Notification{name, object, userInfo});
}
