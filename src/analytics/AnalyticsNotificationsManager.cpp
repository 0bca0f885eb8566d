#include "analytics/AnalyticsNotificationsManager.h"

#include "foundation/Bundle.h"
#include "platform/ConfinedTreeRemoval.h"
#include "platform/EventServiceClient.h"
#include "platform/EventServiceConnector.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <mutex>

namespace {

std::mutex notificationNameMutex;
QString notificationName = QStringLiteral("AnalyticsSendingWasDisabledNotificationName");

// The one-word name of the client's folder inside the application's data folder.
const char* const kEventServiceFolderName = "eventservice";

}  // namespace

AnalyticsNotificationsManager::AnalyticsNotificationsManager(ClientHolder holder) : holder_(std::move(holder)) {
  observation_.observe(analyticsSendingWasDisabledNotificationName(),
                       [this](const Notification&) { analyticsSendingWasDisabled(); });
}

QString AnalyticsNotificationsManager::analyticsSendingWasDisabledNotificationName() {
  std::lock_guard lock(notificationNameMutex);
  return notificationName;
}

void AnalyticsNotificationsManager::setAnalyticsSendingWasDisabledNotificationName(const QString& name) {
  std::lock_guard lock(notificationNameMutex);
  notificationName = name;
}

void AnalyticsNotificationsManager::analyticsSendingWasDisabled() {
  const std::optional<QString> instanceName = holder_.instanceName ? holder_.instanceName() : std::nullopt;
  EventServiceConnector::forInstanceName(instanceName)->ignoreEvents();
  if (holder_.dropInstance) holder_.dropInstance();
  // Also the clients someone still holds: nothing queued may leave after the
  // user said no.
  EventServiceClient::stopEveryInstance();
  removeEventServiceDataFolder();
}

bool AnalyticsNotificationsManager::removeDataFolder(const QString& dataHome, const QString& bundleIdentifier,
                                                      const QString& serviceName) {
  const int error = ConfinedTreeRemoval::remove(QFile::encodeName(dataHome),
                                                {QFile::encodeName(bundleIdentifier), QFile::encodeName(serviceName)});
  return error == 0 || error == ENOENT;
}

bool AnalyticsNotificationsManager::removeEventServiceDataFolder() {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString bundleIdentifier = Bundle::main().infoDictionary().value(QStringLiteral("CFBundleIdentifier")).toString();
  if (dataHome.isEmpty() || bundleIdentifier.isEmpty()) return false;
  return removeDataFolder(dataHome, bundleIdentifier, QString::fromLatin1(kEventServiceFolderName));
}
