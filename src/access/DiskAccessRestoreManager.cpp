/*
 * Answers whether a path can be read, and saves and replays the stored grants used when a plain
 * probe fails. The isPathAccessible that takes only a path goes through
 * restoreAccessToPathIfNeeded, while the overloads with a mode just probe. Saving and restoring
 * meet in UserDefaults, under a key that both sides derive with
 * SecurityScopedBookmark::keyForPath, or under kDiskAccessKey for the volume root. The object has
 * no fields of its own, so the settings are the only state its methods share.
 */
#include "access/DiskAccessRestoreManager.h"

#include <QFile>

#include "access/SecurityScopedBookmark.h"
#include "files/PathAccess.h"
#include "foundation/PathsGenerator.h"
#include "settings/UserDefaults.h"

DiskAccessRestoreManager& DiskAccessRestoreManager::sharedManager() {
  static DiskAccessRestoreManager manager;
  return manager;
}

bool DiskAccessRestoreManager::isPathAccessible(const QByteArray& path, int mode) {
  // Tests for null, not for empty: an empty but non-null path still goes on to the probe.
  if (path.isNull()) return false;
  return PathAccess::isAccessible(path, mode);
}

bool DiskAccessRestoreManager::isURLAccessible(const std::optional<QByteArray>& url, int mode) {
  if (!url) return false;
  return isPathAccessible(*url, mode);
}

bool DiskAccessRestoreManager::isDiskURLAccessible(const std::optional<QByteArray>& url) {
  return isURLAccessible(url, PathAccess::kRead);
}

bool DiskAccessRestoreManager::isPathAccessible(const QByteArray& path) {
  // The probe is of the place handed back, which for a stored grant is whatever the grant resolves
  // to. A path that is readable at once is probed twice, and no place at all answers false.
  return isDiskURLAccessible(restoreAccessToPathIfNeeded(path));
}

QByteArray DiskAccessRestoreManager::getApplicationsFolderPath() {
  return QByteArrayLiteral("/usr/share/applications");
}

bool DiskAccessRestoreManager::isApplicationsFolderAccessible() {
  return isPathAccessible(getApplicationsFolderPath());
}

QByteArray DiskAccessRestoreManager::getUserFolderPath() {
  return QFile::encodeName(PathsGenerator::GetInstance().getHomeDirectory());
}

bool DiskAccessRestoreManager::isUserFolderAccessible() { return isPathAccessible(getUserFolderPath()); }

bool DiskAccessRestoreManager::isDiskAccessible() {
  return isApplicationsFolderAccessible() && isUserFolderAccessible();
}

void DiskAccessRestoreManager::testAcessToDisk() { testAcessToFile(QByteArrayLiteral("/")); }

void DiskAccessRestoreManager::testAcessToApplications() {
  isPathAccessible(getApplicationsFolderPath(), PathAccess::kRead);
  isPathAccessible(getApplicationsFolderPath() + '/', PathAccess::kWrite);
}

void DiskAccessRestoreManager::testAcessToFile(const QByteArray& path) {
  isPathAccessible(path, PathAccess::kRead);
  isPathAccessible(path, PathAccess::kWrite);
}

std::optional<QByteArray> DiskAccessRestoreManager::restoreAccessToPathIfNeeded(const QByteArray& path) {
  if (path.isNull()) return std::nullopt;
  // Must use the plain probe: the isPathAccessible that takes only a path calls this method, so
  // using it here would recurse without end.
  if (isDiskURLAccessible(path)) return path;
  const std::optional<QString> key = SecurityScopedBookmark::keyForPath(path);
  // Without a key there is nowhere to look for a grant, so the failed probe stands.
  if (!key) return std::nullopt;
  return resolveStoredAccess(*key);
}

std::optional<QByteArray> DiskAccessRestoreManager::restoreAccessToDiskIfNeeded() {
  return resolveStoredAccess(QString::fromLatin1(kDiskAccessKey));
}

std::optional<QByteArray> DiskAccessRestoreManager::resolveStoredAccess(const QString& key) {
  const std::optional<QByteArray> place = SecurityScopedBookmark::resolve(UserDefaults::standard()->value(key));
  if (!place) return std::nullopt;
  // The scope is never left: a later call that gets here enters it again.
  SecurityScopedBookmark::startAccessingSecurityScopedResource(*place);
  // Probed after the scope is entered, so that the result reflects any access gained by it. A
  // grant that resolves to a place still unreadable gives none.
  if (!isDiskURLAccessible(place)) return std::nullopt;
  return place;
}

void DiskAccessRestoreManager::saveAccessToPath(const QByteArray& path) {
  // The key must come from the same function that restoreAccessToPathIfNeeded uses, or the saved
  // grant would not be found again.
  const std::optional<QString> key = SecurityScopedBookmark::keyForPath(path);
  if (key) saveAccess(path, *key);
}

void DiskAccessRestoreManager::saveAccessToDisk() {
  // Uses the fixed key that restoreAccessToDiskIfNeeded reads.
  saveAccess(QByteArrayLiteral("/"), QString::fromLatin1(kDiskAccessKey));
}

void DiskAccessRestoreManager::saveAccessToApplicationsFolder() { saveAccessToPath(getApplicationsFolderPath()); }

void DiskAccessRestoreManager::saveAccessToUserFolder() { saveAccessToPath(getUserFolderPath()); }

void DiskAccessRestoreManager::saveAccess(const QByteArray& path, const QString& key) {
  const std::optional<QVariant> data = SecurityScopedBookmark::bookmarkData(path);
  // Leaves before the settings are touched, so a grant saved earlier under this key stays as it
  // was.
  if (!data) return;
  const std::shared_ptr<UserDefaults> store = UserDefaults::standard();
  store->setValue(key, *data);
  store->synchronize();
}
