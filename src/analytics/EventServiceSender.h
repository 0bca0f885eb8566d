#pragma once

#include "analytics/AnalyticsSenderManager.h"

class EventServiceSender : public AnalyticsSenderManager {
 public:
  EventServiceSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource, std::shared_ptr<AnalyticsSessionsManager> sessionManager);
  void send(const ZVAnalyticsEvent& event) override;
};
