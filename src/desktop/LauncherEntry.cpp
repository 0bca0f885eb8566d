/*
 * Broadcasts launcher progress as a D-Bus signal that pairs the desktop-entry address fixed at
 * construction with a map of properties.
 */
#include "desktop/LauncherEntry.h"

#include "runtime/BuildInfo.h"

#include <QDBusMessage>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

const char* const LauncherEntry::kInterface = "com.canonical.Unity.LauncherEntry";
const char* const LauncherEntry::kMember = "Update";
const char* const LauncherEntry::kPath = "/com/zelvane/trevant/LauncherEntry";

QString LauncherEntry::applicationUri() {
  return QStringLiteral("application://%1.desktop").arg(QString::fromUtf8(BuildInfo::kBundleIdentifier));
}

LauncherEntry& LauncherEntry::shared() {
  static LauncherEntry entry(QDBusConnection::sessionBus(), applicationUri());
  return entry;
}

LauncherEntry::LauncherEntry(const QDBusConnection& connection, QString appUri)
    : connection_(connection), appUri_(std::move(appUri)) {}

bool LauncherEntry::update(double progress, bool visible) {
  if (!connection_.isConnected()) return false;
  // NaN would pass through clamp unchanged, so non-finite values become 0 first: 1.7 is sent as
  // 1.0, but infinity as 0.0.
  const double shown = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
  QDBusMessage signal =
      QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface), QString::fromLatin1(kMember));
  // Both keys travel even when hiding: update(0.4, false) still sends 0.4.
  const QVariantMap properties{{QStringLiteral("progress"), shown}, {QStringLiteral("progress-visible"), visible}};
  signal << appUri_ << properties;
  // True means the signal was queued, not that a launcher received it.
  return connection_.send(signal);
}
