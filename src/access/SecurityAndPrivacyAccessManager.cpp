#include "access/SecurityAndPrivacyAccessManager.h"

#include <QDir>

namespace {
QByteArray& probePath() {
  static QByteArray path = QByteArrayLiteral("/root");
  return path;
}
}  // namespace

bool SecurityAndPrivacyAccessManager::isPermissionGranted(SecuryAndPrivacyPermissionType type) {
  return type == SecuryAndPrivacyPermissionType::fullDisk ? isFullDiskAccessGranted() : isAutomationGranted();
}

bool SecurityAndPrivacyAccessManager::isFullDiskAccessGranted() { return false; }

bool SecurityAndPrivacyAccessManager::isAutomationGranted() { return true; }

std::optional<QUrl> SecurityAndPrivacyAccessManager::privacyPaneURL(SecuryAndPrivacyPermissionType) {
  return std::nullopt;
}

QString SecurityAndPrivacyAccessManager::homeDirectoryPath() { return QDir::homePath(); }

QByteArray SecurityAndPrivacyAccessManager::fullDiskProbePath() { return probePath(); }

void SecurityAndPrivacyAccessManager::setFullDiskProbePath(const QByteArray& path) { probePath() = path; }
