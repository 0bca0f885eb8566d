#pragma once

#include "analytics/AnalyticsSenderManager.h"

class ZVGoogleAnalyticsSender : public AnalyticsSenderManager {
 public:
  ZVGoogleAnalyticsSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource, std::shared_ptr<AnalyticsSessionsManager> sessionManager);
  void send(const ZVAnalyticsEvent& event) override;
};
