/*
 * Answers permission questions by trying. The full-disk check first passes a system version gate
 * and then lists a probe folder, while automation needs no check. The probe path and the version
 * override are shared by the whole process, one behind a mutex and the other an atomic pointer, so
 * either can be replaced while another thread asks.
 */
#include "access/SecurityAndPrivacyAccessManager.h"

#include <atomic>
#include <mutex>

#include "desktop/UserDatabase.h"
#include "files/FolderListing.h"
#include "foundation/MacOSVersion.h"

namespace {

// Where the homes of ordinary users live.
const QString kHomesFolder = QStringLiteral("/home/");

struct ProbeFolder {
  std::mutex mutex;
  QByteArray path = QByteArrayLiteral("/root");
};

ProbeFolder& probeFolder() {
  static ProbeFolder folder;
  return folder;
}

// Holds only the pointer, so a version object set here must stay alive until another value is
// stored and its readers have finished.
std::atomic<const MacOSVersion*>& versionOverride() {
  static std::atomic<const MacOSVersion*> version{nullptr};
  return version;
}

}  // namespace

bool SecurityAndPrivacyAccessManager::isPermissionGranted(SecuryAndPrivacyPermissionType type) {
  return type == SecuryAndPrivacyPermissionType::fullDisk ? isFullDiskAccessGranted() : isAutomationGranted();
}

bool SecurityAndPrivacyAccessManager::isFullDiskAccessGranted() {
  // Before the permission existed there was nothing to grant.
  if (!systemVersion().isMacOSHasVersion(QStringLiteral("10.14.0"), false, true)) return true;
  // The path comes back as a copy, so its lock is already released while the listing blocks.
  return FolderListing::hasEntries(fullDiskProbePath());
}

bool SecurityAndPrivacyAccessManager::isAutomationGranted() { return true; }

std::optional<QUrl> SecurityAndPrivacyAccessManager::privacyPaneURL(SecuryAndPrivacyPermissionType) {
  return std::nullopt;
}

QString SecurityAndPrivacyAccessManager::homeDirectoryPath() {
  return homeDirectoryPath(UserDatabase::recordedHomeFolderPath(), UserDatabase::userName());
}

QString SecurityAndPrivacyAccessManager::homeDirectoryPath(const std::optional<QString>& recordedHome,
                                                           const QString& loginName) {
  // An empty record counts as none: with the login name ann the result is then /home/ann.
  if (recordedHome && !recordedHome->isEmpty()) return *recordedHome;
  return kHomesFolder + loginName;
}

QByteArray SecurityAndPrivacyAccessManager::fullDiskProbePath() {
  ProbeFolder& folder = probeFolder();
  std::lock_guard lock(folder.mutex);
  return folder.path;
}

void SecurityAndPrivacyAccessManager::setFullDiskProbePath(const QByteArray& path) {
  ProbeFolder& folder = probeFolder();
  std::lock_guard lock(folder.mutex);
  folder.path = path;
}

const MacOSVersion& SecurityAndPrivacyAccessManager::systemVersion() {
  // Loaded once, so a reset between the test and the dereference cannot yield null.
  const MacOSVersion* version = versionOverride().load();
  return version ? *version : MacOSVersion::GetInstance();
}

void SecurityAndPrivacyAccessManager::setSystemVersion(const MacOSVersion* version) { versionOverride().store(version); }
