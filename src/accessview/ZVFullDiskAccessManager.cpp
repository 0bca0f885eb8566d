/*
 * Takes full disk access as granted when one probe folder lists at least one entry; an empty
 * listing means not granted, whatever the reason. The probe path is one value for the whole
 * process, so setting it changes later probes everywhere.
 */
#include "accessview/ZVFullDiskAccessManager.h"

#include "files/FolderListing.h"

namespace {
QByteArray& storedProbePath() {
  static QByteArray path = QByteArrayLiteral("/root");
  return path;
}
}  // namespace

std::optional<QUrl> ZVFullDiskAccessManager::fullDiskAccessUrl() {
  static const QUrl url(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));
  if (!url.isValid()) return std::nullopt;
  return url;
}

bool ZVFullDiskAccessManager::fullAccessGranted(const MacOSVersion& version) {
  if (!version.isMacOSHasVersion(QStringLiteral("10.14.0"), false, true)) return true;
  return !FolderListing::names(storedProbePath()).empty();
}

QByteArray ZVFullDiskAccessManager::probePath() { return storedProbePath(); }

void ZVFullDiskAccessManager::setProbePath(const QByteArray& path) { storedProbePath() = path; }
