#pragma once

#include <QString>
#include <memory>
#include <optional>

class ZVAnalyticsDataSource;

// The application's analytics configuration. Sending is switched off here
// for good: whatever the settings hold, no event leaves the machine.
class ZVAnalyticsDataSourceConfigurator {
 public:
  static constexpr const char* kTrackingIdKey = "AnalyticsTrackingID";
  static constexpr const char* kApiKeyKey = "AnalyticsApiKey";
  static constexpr const char* kAppModeIdentifier = "Default";
  static constexpr const char* kAppName = "Vestrel";

  std::shared_ptr<ZVAnalyticsDataSource> makeDataSource() const;

  // The tracking id setting when it has its form: two capital letters, "-",
  // 8 digits, "-", 1 digit; none otherwise. Never logged.
  static std::optional<QString> trackingId();
  // The event service's key setting when it is 32 lower-case hex digits;
  // none otherwise. Never logged.
  static std::optional<QString> apiKey();
  static bool isWellFormedTrackingId(const QString& text);
  static bool isWellFormedApiKey(const QString& text);
};
