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
  static constexpr const char* kAppModeIdentifier = "Default";
  static constexpr const char* kAppName = "Vestrel";

  std::shared_ptr<ZVAnalyticsDataSource> makeDataSource() const;

  // The tracking id setting (surrounding blanks ignored) when it has its
  // form: two capital letters, "-", 8 digits, "-", 1 digit; none otherwise.
  // Never logged. The event service's key comes from EventServiceSettings.
  static std::optional<QString> trackingId();
  static bool isWellFormedTrackingId(const QString& text);
};
