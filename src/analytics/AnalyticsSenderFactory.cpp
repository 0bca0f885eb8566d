/*
 * Maps a service number to a new sender and moves the caller's shared pointers into it. The number
 * is a plain integer, so it may match no enumerator; callers must check for a null result.
 */
#include "analytics/AnalyticsSenderFactory.h"

#include "analytics/AnalyticsServiceType.h"
#include "analytics/EventServiceSender.h"
#include "analytics/ZVGoogleAnalyticsSender.h"

std::unique_ptr<AnalyticsSenderManager> AnalyticsSenderFactory::makeSender(
    std::int64_t service, std::shared_ptr<ZVAnalyticsDataSource> dataSource,
    std::shared_ptr<AnalyticsSessionsManager> sessionManager) {
  switch (service) {
    // A scoped enum does not convert to an integer by itself, hence the casts.
    case static_cast<std::int64_t>(AnalyticsServiceType::eventService):
      return std::make_unique<EventServiceSender>(std::move(dataSource), std::move(sessionManager));
    case static_cast<std::int64_t>(AnalyticsServiceType::measurementProtocol):
      return std::make_unique<ZVGoogleAnalyticsSender>(std::move(dataSource), std::move(sessionManager));
    default:
      return nullptr;
  }
}
