#pragma once

#include <QDBusConnection>
#include <QString>

// The progress shown on the application's launcher icon (a dock or task
// bar that follows the launcher-entry protocol): one "Update" signal of
// com.canonical.Unity.LauncherEntry on the session bus, naming the
// application by its desktop entry. Without a bus nothing is sent.
class LauncherEntry {
 public:
  static const char* const kInterface;
  static const char* const kMember;
  static const char* const kPath;
  // The application's own desktop entry, "application://<id>.desktop".
  static QString applicationUri();

  // The entry on the session bus.
  static LauncherEntry& shared();

  LauncherEntry(const QDBusConnection& connection, QString appUri);

  const QString& appUri() const { return appUri_; }

  // Shows `progress` (0 to 1, clamped) when `visible`, else hides the bar.
  // False when there is no bus or the signal could not be sent.
  bool update(double progress, bool visible);

 private:
  QDBusConnection connection_;
  QString appUri_;
};
