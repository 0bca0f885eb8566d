/*
 * Decides where the event-service client stores its data. load registers a callback; when the
 * client calls it with its own folder, the one-argument overload adds the bundle identifier and
 * data home, and the three-argument overload picks the folder. Picking has a side effect, since
 * candidate folders are created on the way.
 */
#include "analytics/EventServiceStoreRedirector.h"

#include "desktop/UserFolders.h"
#include "files/PrivateFolder.h"
#include "network/EventServiceClient.h"
#include "runtime/BuildInfo.h"

#include <QFile>

namespace {

bool takeFolder(const QString& path) { return PrivateFolder::makePath(QFile::encodeName(path)) == 0; }

}  // namespace

void EventServiceStoreRedirector::load() {
  EventServiceClient::setDataDirectoryProvider(
      [](const QString& ownDirectory) { return redirectedDataDirectory(ownDirectory); });
}

QString EventServiceStoreRedirector::redirectedDataDirectory(const QString& ownDirectory) {
  return redirectedDataDirectory(ownDirectory, QString::fromUtf8(BuildInfo::kBundleIdentifier), UserFolders::dataHome());
}

QString EventServiceStoreRedirector::redirectedDataDirectory(const QString& ownDirectory,
                                                             const QString& bundleIdentifier,
                                                             const QString& dataHome) {
  // An empty data home would yield a path such as "/<identifier>/eventservice" at the file
  // system's root.
  if (bundleIdentifier.isEmpty() || dataHome.isEmpty()) return ownDirectory;
  // The identifier may stand anywhere in the path, even as part of a longer folder name.
  if (ownDirectory.toLower().contains(bundleIdentifier.toLower())) return ownDirectory;
  const QString applicationFolder = dataHome + QLatin1Char('/') + bundleIdentifier;
  const QString serviceFolder = applicationFolder + QLatin1Char('/') + QLatin1String(kServiceFolderName);
  // For data home "/h/share" and identifier "app.id" this tries "/h/share/app.id/eventservice"
  // first, then "/h/share/app.id".
  if (takeFolder(serviceFolder)) return serviceFolder;
  if (takeFolder(applicationFolder)) return applicationFolder;
  qWarning("EventServiceStoreRedirector. Failed to manage directory.");
  return serviceFolder;
}

// Only composes the path: it creates nothing and does not tell whether the redirection fell back
// to another folder.
QString EventServiceStoreRedirector::eventServiceDataFolder() {
  const QString bundleIdentifier = QString::fromUtf8(BuildInfo::kBundleIdentifier);
  const QString home = UserFolders::dataHome();
  if (bundleIdentifier.isEmpty() || home.isEmpty()) return {};
  return home + QLatin1Char('/') + bundleIdentifier + QLatin1Char('/') + QLatin1String(kServiceFolderName);
}

std::shared_ptr<EventServiceClient> EventServiceStoreRedirector::createEventServiceInstanceNotStoredAnywhereWithName(
    const std::optional<QString>& name) {
  return std::make_shared<EventServiceClient>(name);
}
