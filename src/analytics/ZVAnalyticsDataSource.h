#pragma once

#include "analytics/LaunchOption.h"

#include <QString>
#include <optional>

class Bundle;

// Everything an analytics event carries about the application, the machine
// and the run.
class ZVAnalyticsDataSource {
 public:
  // Reads the hardware id itself (readHardwareUUID).
  ZVAnalyticsDataSource(bool isCleanUpSuite, std::optional<QString> googleTrackingID, bool sendEvents,
                        std::optional<QString> eventServiceApiKey, std::optional<QString> subID,
                        QString appModeIdentifier, QString appName);
  // The same with a given hardware id, for tests.
  ZVAnalyticsDataSource(bool isCleanUpSuite, std::optional<QString> googleTrackingID, bool sendEvents,
                        std::optional<QString> eventServiceApiKey, std::optional<QString> subID,
                        QString appModeIdentifier, QString appName, std::optional<QString> hardwareUUID);

  bool sendEvents() const { return sendEvents_; }
  void setSendEvents(bool value) { sendEvents_ = value; }
  bool isCleanUpSuite() const { return isCleanUpSuite_; }
  const std::optional<QString>& googleTrackingID() const { return googleTrackingID_; }
  const std::optional<QString>& disguisedHUUID() const { return disguisedHUUID_; }
  const std::optional<QString>& eventServiceApiKey() const { return eventServiceApiKey_; }
  const std::optional<QString>& subID() const { return subID_; }
  const QString& appModeIdentifier() const { return appModeIdentifier_; }
  const QString& appName() const { return appName_; }
  std::optional<LaunchOption> launchOption() const { return launchOption_; }
  void setLaunchOption(std::optional<LaunchOption> option) { launchOption_ = option; }
  const QString& protocolVersion() const { return protocolVersion_; }
  const std::optional<QString>& hardwareUUID() const { return hardwareUUID_; }

  // Worked out from the main bundle on every read.
  QString bundleAppName() const;
  QString bundleAppVersion() const;
  QString versionWithBuild() const;
  // The login name, hashed so that no word list reverses it: HMAC-SHA256
  // keyed by the hardware id, the first 32 lower-case hex digits; empty text
  // without a hardware id or a login name.
  QString hashedUserName() const;

  // The same for a given bundle: its name or "App Name", its short version or
  // "App Version", and that version with "(" build ")" ("build" when the
  // bundle has none).
  static QString bundleAppName(const Bundle& bundle);
  static QString bundleAppVersion(const Bundle& bundle);
  static QString versionWithBuild(const Bundle& bundle);
  static QString hashedUserName(const QString& userName, const std::optional<QString>& hardwareUUID);

  // The machine's id as this application may send it: the application-specific
  // id derived from the machine id; none when that cannot be read.
  static std::optional<QString> readHardwareUUID();
  // The hardware id with its first and last five characters swapped (the
  // dashes removed first), hashed with md5Hex.
  static std::optional<QString> disguise(const QString& hardwareUUID);

 private:
  bool sendEvents_ = false;
  bool isCleanUpSuite_ = false;
  std::optional<QString> googleTrackingID_;
  std::optional<QString> disguisedHUUID_;
  std::optional<QString> eventServiceApiKey_;
  std::optional<QString> subID_;
  QString appModeIdentifier_;
  QString appName_;
  std::optional<LaunchOption> launchOption_;
  QString protocolVersion_ = QStringLiteral("1");
  std::optional<QString> hardwareUUID_;
};
