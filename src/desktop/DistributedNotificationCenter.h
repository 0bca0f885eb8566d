#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDBusMessage;

// A notification that travels between processes: a name, an optional object
// (an empty string means none) and user information. `sender` is the bus name
// of the connection that posted it (empty for one that did not come over the
// bus).
struct DistributedNotification {
  QString name;
  QString object;
  QVariantMap userInfo;
  QString sender;
};

// The notification centre shared by the applications of one desktop session:
// every post is one broadcast signal on the session bus, heard by every
// process that observes it.
//
//   path       /com/zelvane/DistributedNotifications
//   interface  com.zelvane.DistributedNotificationCenter
//   member     Post (name s, object s, userInfo a{sv})
//
// Observers are called on the thread that owns the centre (the main thread
// for the default centre), in the order they registered. Without a bus the
// centre posts and hears nothing.
class DistributedNotificationCenter : public QObject {
  Q_OBJECT

 public:
  using ObserverId = std::uint64_t;
  using Handler = std::function<void(const DistributedNotification&)>;

  static const char* const kPath;
  static const char* const kInterface;
  static const char* const kMember;

  // The centre on the session bus, made on first use on the main thread.
  static DistributedNotificationCenter& defaultCenter();

  explicit DistributedNotificationCenter(const QDBusConnection& connection, QObject* parent = nullptr);
  ~DistributedNotificationCenter() override;

  bool isConnected() const { return connection_.isConnected(); }
  const QDBusConnection& connection() const { return connection_; }

  // Calls `handler` for every notification of that name; with an `object`,
  // only for notifications posted with that very object.
  ObserverId addObserver(const QString& name, Handler handler, const std::optional<QString>& object = std::nullopt);
  void removeObserver(ObserverId id);

  // Broadcasts the notification; false when there is no bus or the signal
  // could not be sent. User-information values must be plain D-Bus values
  // (strings, numbers, booleans, lists of them).
  bool post(const QString& name, const QString& object = QString(), const QVariantMap& userInfo = {});

  // The user the bus daemon knows as the owner of a sender's connection, or
  // none when the bus cannot tell.
  std::optional<uint> senderUnixUser(const QString& sender) const;

 private slots:
  void onPost(const QDBusMessage& message);

 private:
  struct Entry {
    ObserverId id;
    QString name;
    std::optional<QString> object;
    std::shared_ptr<Handler> handler;
  };

  QDBusConnection connection_;
  std::vector<Entry> entries_;
  ObserverId nextId_ = 1;
};
