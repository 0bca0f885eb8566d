#include "analytics/ZVAnalyticsDataSource.h"

ZVAnalyticsDataSource::ZVAnalyticsDataSource(bool isCleanUpSuite, std::optional<QString> googleTrackingID,
                                             bool sendEvents, std::optional<QString> eventServiceApiKey,
                                             std::optional<QString> subID, QString appModeIdentifier,
                                             QString appName)
    : sendEvents_(sendEvents),
      isCleanUpSuite_(isCleanUpSuite),
      googleTrackingID_(std::move(googleTrackingID)),
      eventServiceApiKey_(std::move(eventServiceApiKey)),
      subID_(std::move(subID)),
      appModeIdentifier_(std::move(appModeIdentifier)),
      appName_(std::move(appName)) {}
