#pragma once

#include <cstdint>
#include <memory>

class AnalyticsSenderManager;
class AnalyticsSessionsManager;
class ZVAnalyticsDataSource;

// Picks the sender for a service number (AnalyticsServiceType).
class AnalyticsSenderFactory {
 public:
  AnalyticsSenderFactory() = delete;

  // A new sender with the data source and sessions manager set: service 1
  // the event service, service 0 the measurement protocol; none for any
  // other number, so no event is sent for it.
  static std::unique_ptr<AnalyticsSenderManager> makeSender(std::int64_t service,
                                                            std::shared_ptr<ZVAnalyticsDataSource> dataSource,
                                                            std::shared_ptr<AnalyticsSessionsManager> sessionManager);
};
