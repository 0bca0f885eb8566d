#pragma once

#include "analytics/LaunchOption.h"

#include <QString>
#include <optional>

// Everything an analytics event carries about the application, the machine
// and the run.
class ZVAnalyticsDataSource {
 public:
  ZVAnalyticsDataSource(bool isCleanUpSuite, std::optional<QString> googleTrackingID, bool sendEvents,
                        std::optional<QString> eventServiceApiKey, std::optional<QString> subID,
                        QString appModeIdentifier, QString appName);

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
