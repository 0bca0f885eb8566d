/*
 * Shuts the event service down when the notification that analytics was refused arrives, then
 * deletes what the service stored. The constructor subscribes the handler under a process-wide
 * name; the handler works from the connector through the clients to the data folder, whose path
 * comes from the data home, the bundle identifier and the service folder name.
 */
#include "analytics/AnalyticsNotificationsManager.h"

#include "analytics/EventServiceInstance.h"
#include "analytics/EventServiceStoreRedirector.h"
#include "desktop/UserFolders.h"
#include "files/ConfinedTreeRemoval.h"
#include "network/EventServiceClient.h"
#include "network/EventServiceConnector.h"
#include "runtime/BuildInfo.h"

#include <QFile>

#include <cerrno>
#include <mutex>

namespace {

// Guards the name, which may be read and replaced from different threads; the getter returns a
// copy made under the lock.
std::mutex notificationNameMutex;
QString notificationName = QStringLiteral("AnalyticsSendingWasDisabledNotificationName");

}  // namespace

AnalyticsNotificationsManager::AnalyticsNotificationsManager() {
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
  EventServiceConnector::forInstanceName(EventServiceInstance::instanceName())->ignoreEvents();
  EventServiceInstance::instance().reset();
  // Also the clients someone still holds: nothing queued may leave after the
  // user said no.
  EventServiceClient::stopEveryInstance();
  // Comes last, once the clients are stopped, because one still running could write to the folder
  // again.
  removeEventServiceDataFolder();
}

bool AnalyticsNotificationsManager::removeDataFolder(const QString& dataHome, const QString& bundleIdentifier,
                                                     const QString& serviceName) {
  // The base folder and the names below it are passed separately, not as one joined path, so a
  // name that holds a slash can be refused instead of leading into another folder.
  const int error = ConfinedTreeRemoval::remove(QFile::encodeName(dataHome),
                                                {QFile::encodeName(bundleIdentifier), QFile::encodeName(serviceName)});
  return error == 0 || error == ENOENT;
}

bool AnalyticsNotificationsManager::removeEventServiceDataFolder() {
  const QString dataHome = UserFolders::dataHome();
  const QString bundleIdentifier = QString::fromUtf8(BuildInfo::kBundleIdentifier);
  if (dataHome.isEmpty() || bundleIdentifier.isEmpty()) return false;
  return removeDataFolder(dataHome, bundleIdentifier, QString::fromLatin1(EventServiceStoreRedirector::kServiceFolderName));
}
