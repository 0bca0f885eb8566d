#include "analytics/AnalyticsNotificationsManager.h"

#include "foundation/Bundle.h"
#include "platform/ConfinedTreeRemoval.h"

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

AnalyticsNotificationsManager::AnalyticsNotificationsManager(ClientSwitchOff switchOff)
    : switchOff_(std::move(switchOff)) {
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
  if (switchOff_) switchOff_();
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
