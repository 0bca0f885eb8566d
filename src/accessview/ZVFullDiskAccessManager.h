#pragma once

#include "foundation/MacOSVersion.h"

#include <QByteArray>
#include <QUrl>
#include <optional>

// The full-disk-access window's own probe and the address of the privacy
// settings' full-disk-access pane. On Linux the probe lists a folder an
// ordinary user may not list, /root unless a test sets another: access
// counts as granted when the listing gives at least one entry.
class ZVFullDiskAccessManager {
 public:
  ZVFullDiskAccessManager() = delete;

  // The application became active again (posted by the application).
  static constexpr const char* kDidBecomeActiveNotification = "NSApplicationDidBecomeActiveNotification";

  static std::optional<QUrl> fullDiskAccessUrl();
  // Always granted on systems older than 10.14, which have no such permission.
  static bool fullAccessGranted(const MacOSVersion& version = MacOSVersion::GetInstance());

  static QByteArray probePath();
  static void setProbePath(const QByteArray& path);
};
