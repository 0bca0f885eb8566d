#pragma once

#include "access/SecuryAndPrivacyPermissionType.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

class MacOSVersion;

// Finds out by trying whether the application holds a privacy permission.
// On Linux "full disk access" means reading what an ordinary user may not:
// the probe lists a folder only root (or a process with CAP_DAC_READ_SEARCH)
// may list, /root unless a test sets another. Controlling the file manager
// needs no permission here, so automation is always granted.
class SecurityAndPrivacyAccessManager {
 public:
  SecurityAndPrivacyAccessManager() = delete;

  // Blocking: as long as listing one folder takes.
  static bool isPermissionGranted(SecuryAndPrivacyPermissionType type);
  static bool isFullDiskAccessGranted();
  static bool isAutomationGranted();
  // The desktop has no settings page that grants either permission: none.
  static std::optional<QUrl> privacyPaneURL(SecuryAndPrivacyPermissionType type);
  // The user's home folder: the user database's record, else the login name
  // in the folder that holds the homes.
  static QString homeDirectoryPath();
  // The same rule over given answers of the user database.
  static QString homeDirectoryPath(const std::optional<QString>& recordedHome, const QString& loginName);

  // The folder the full-disk probe lists; tests point it elsewhere.
  static QByteArray fullDiskProbePath();
  static void setFullDiskProbePath(const QByteArray& path);

  // The system version the version-gated rules ask (the running system's,
  // which answers as the newest, unless a test sets another; null resets).
  static const MacOSVersion& systemVersion();
  static void setSystemVersion(const MacOSVersion* version);
};
