#include "analytics/ZVGoogleAnalyticsSender.h"

ZVGoogleAnalyticsSender::ZVGoogleAnalyticsSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource, std::shared_ptr<AnalyticsSessionsManager> sessionManager) {
  setDataSource(std::move(dataSource));
  setSessionManager(std::move(sessionManager));
}

void ZVGoogleAnalyticsSender::send(const ZVAnalyticsEvent&) {}
