#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A notification: a name, an optional object (a value, or a pointer wrapped in
// a QVariant for identity) and optional user information.
struct Notification {
  QString name;
  QVariant object;
  QVariantMap userInfo;
};

// The application's local notification centre. Observers register for a name
// (and optionally one object); `post` delivers synchronously on the posting
// thread, in the order the observers registered.
class NotificationCenter {
 public:
  using ObserverId = std::uint64_t;
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // `owner` groups observers so `removeObserver(owner)` can drop them together;
  // an invalid `object` means any object.
  ObserverId addObserver(const void* owner, const QString& name, Handler handler, const QVariant& object = {});
  void removeObserver(ObserverId id);
  void removeObserver(const void* owner);
  void removeObserver(const void* owner, const QString& name);

  void post(const Notification& notification);
  void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});

 private:
  struct Entry {
    ObserverId id;
    const void* owner;
    QString name;
    QVariant object;
    std::shared_ptr<Handler> handler;
  };
  void removeIf(const std::function<bool(const Entry&)>& match);

  std::mutex mutex_;
  std::vector<Entry> entries_;
  ObserverId nextId_ = 1;
};

// Removes every observer of its owner when it goes away; keep one as a member.
class NotificationObserverScope {
 public:
  explicit NotificationObserverScope(NotificationCenter& center = NotificationCenter::defaultCenter())
      : center_(center) {}
  ~NotificationObserverScope() { center_.removeObserver(this); }
  NotificationObserverScope(const NotificationObserverScope&) = delete;
  NotificationObserverScope& operator=(const NotificationObserverScope&) = delete;

  NotificationCenter::ObserverId observe(const QString& name, NotificationCenter::Handler handler,
                                         const QVariant& object = {}) {
    return center_.addObserver(this, name, std::move(handler), object);
  }
  void stopObserving(const QString& name) { center_.removeObserver(this, name); }

 private:
  NotificationCenter& center_;
};
