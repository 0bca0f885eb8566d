#include "desktop/DistributedNotificationCenter.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <algorithm>

const char* const DistributedNotificationCenter::kPath = "/com/zelvane/DistributedNotifications";
const char* const DistributedNotificationCenter::kInterface = "com.zelvane.DistributedNotificationCenter";
const char* const DistributedNotificationCenter::kMember = "Post";

namespace {

// The user information of a received signal: a{sv} arrives as a D-Bus
// argument to be read into a map; anything else is not user information.
std::optional<QVariantMap> userInfoOf(const QVariant& argument) {
  if (argument.canConvert<QDBusArgument>()) {
    const QDBusArgument dbusArgument = argument.value<QDBusArgument>();
    if (dbusArgument.currentType() != QDBusArgument::MapType) return std::nullopt;
    QVariantMap map;
    dbusArgument >> map;
    return map;
  }
  if (argument.typeId() == QMetaType::QVariantMap) return argument.toMap();
  return std::nullopt;
}

}  // namespace

DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter() {
  static DistributedNotificationCenter* center = new DistributedNotificationCenter(QDBusConnection::sessionBus());
  return *center;
}

DistributedNotificationCenter::DistributedNotificationCenter(const QDBusConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
  if (!connection_.isConnected()) return;
  // Any sender: the applications of the session do not own well-known names.
  connection_.connect(QString(), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                      QString::fromLatin1(kMember), this, SLOT(onPost(QDBusMessage)));
  // The match rule goes to the bus without a reply. One blocking call after it
  // on the same connection makes sure the bus has the rule before we return,
  // so a post that follows our construction is never missed.
  connection_.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                  QStringLiteral("/org/freedesktop/DBus"),
                                                  QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
}

DistributedNotificationCenter::~DistributedNotificationCenter() {
  if (!connection_.isConnected()) return;
  connection_.disconnect(QString(), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                         QString::fromLatin1(kMember), this, SLOT(onPost(QDBusMessage)));
}

DistributedNotificationCenter::ObserverId DistributedNotificationCenter::addObserver(
    const QString& name, Handler handler, const std::optional<QString>& object) {
  const ObserverId id = nextId_++;
  entries_.push_back({id, name, object, std::make_shared<Handler>(std::move(handler))});
  return id;
}

void DistributedNotificationCenter::removeObserver(ObserverId id) {
  std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

bool DistributedNotificationCenter::post(const QString& name, const QString& object, const QVariantMap& userInfo) {
  if (!connection_.isConnected()) return false;
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                                   QString::fromLatin1(kMember));
  signal << name << object << userInfo;
  return connection_.send(signal);
}

std::optional<uint> DistributedNotificationCenter::senderUnixUser(const QString& sender) const {
  if (!connection_.isConnected() || sender.isEmpty() || !connection_.interface()) return std::nullopt;
  const QDBusReply<uint> reply = connection_.interface()->serviceUid(sender);
  if (!reply.isValid()) return std::nullopt;
  return reply.value();
}

void DistributedNotificationCenter::onPost(const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  if (arguments.size() != 3 || arguments[0].typeId() != QMetaType::QString ||
      arguments[1].typeId() != QMetaType::QString) {
    return;
  }
  const std::optional<QVariantMap> userInfo = userInfoOf(arguments[2]);
  if (!userInfo) return;
  const DistributedNotification notification{arguments[0].toString(), arguments[1].toString(), *userInfo,
                                             message.service()};
  // A snapshot, so that handlers may add or remove observers.
  std::vector<std::pair<ObserverId, std::shared_ptr<Handler>>> matching;
  for (const Entry& entry : entries_) {
    if (entry.name != notification.name) continue;
    if (entry.object && *entry.object != notification.object) continue;
    matching.emplace_back(entry.id, entry.handler);
  }
  for (const auto& [id, handler] : matching) {
    // One removed by an earlier handler of this same post hears nothing.
    const bool stillRegistered =
        std::any_of(entries_.begin(), entries_.end(), [id = id](const Entry& entry) { return entry.id == id; });
    if (stillRegistered) (*handler)(notification);
  }
}
