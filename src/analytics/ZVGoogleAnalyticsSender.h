#pragma once

#include "analytics/AnalyticsSenderManager.h"

// The sender for the measurement protocol: each event that passes the
// sending gate goes out as one GET of the collect endpoint, when the data
// source has a tracking id.
class ZVGoogleAnalyticsSender : public AnalyticsSenderManager {
 public:
  ZVGoogleAnalyticsSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource, std::shared_ptr<AnalyticsSessionsManager> sessionManager);
  void send(const ZVAnalyticsEvent& event) override;
};
