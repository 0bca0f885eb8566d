/*
 * Sends an event by building a query payload from it, the data source and the current launch
 * figures, and starting its request. The payload lives only for the duration of send.
 */
#include "analytics/ZVGoogleAnalyticsSender.h"

#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"
#include "analytics/ZVGooglePayload.h"

namespace {

// The values are positional, so their order must follow the fields of SessionFigures.
ZVGooglePayload::SessionFigures figuresOf(const AnalyticsSessionsManager& sessions) {
  return {sessions.numberOfLaunches(), sessions.daysSinceFirstLaunch(), sessions.daysFromPrevStart()};
}

}  // namespace

ZVGoogleAnalyticsSender::ZVGoogleAnalyticsSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource, std::shared_ptr<AnalyticsSessionsManager> sessionManager) {
  setDataSource(std::move(dataSource));
  setSessionManager(std::move(sessionManager));
}

void ZVGoogleAnalyticsSender::send(const ZVAnalyticsEvent& event) {
  if (!sendingGateAllows(event)) return;
  // Without a tracking id the payload would still be built, with an empty "tid".
  if (!sessionManager() || !dataSource()->googleTrackingID()) return;
  ZVGooglePayload payload(event, *dataSource(), figuresOf(*sessionManager()));
  payload.sendRequest();
}
