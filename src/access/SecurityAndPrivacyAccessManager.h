#pragma once

#include "access/SecuryAndPrivacyPermissionType.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// Finds out by trying whether the application holds a privacy permission.
// On Linux "full disk access" means reading what an ordinary user may not:
// the probe lists a folder only root (or a process with CAP_DAC_READ_SEARCH)
// may list, /root unless a test sets another.
class SecurityAndPrivacyAccessManager {
 public:
  SecurityAndPrivacyAccessManager() = delete;

  static bool isPermissionGranted(SecuryAndPrivacyPermissionType type);
  static bool isFullDiskAccessGranted();
  static bool isAutomationGranted();
  static std::optional<QUrl> privacyPaneURL(SecuryAndPrivacyPermissionType type);
  static QString homeDirectoryPath();

  // The folder the full-disk probe lists; tests point it elsewhere.
  static QByteArray fullDiskProbePath();
  static void setFullDiskProbePath(const QByteArray& path);
};
