#include "analytics/EventServiceSender.h"

EventServiceSender::EventServiceSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource, std::shared_ptr<AnalyticsSessionsManager> sessionManager) {
  setDataSource(std::move(dataSource));
  setSessionManager(std::move(sessionManager));
}

void EventServiceSender::send(const ZVAnalyticsEvent&) {}
