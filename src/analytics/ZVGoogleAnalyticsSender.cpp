#include "analytics/ZVGoogleAnalyticsSender.h"

#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"
#include "analytics/ZVGooglePayload.h"
#include "foundation/RateDialog.h"

namespace {

// The sending gate every sender applies first: a data source, the user's
// permission (or an event sent regardless) and the data source's master
// switch.
bool passesSendingGate(const ZVAnalyticsEvent& event, const ZVAnalyticsDataSource* dataSource) {
  if (!dataSource) return false;
  if (!RateDialog::sendAnonymousData() && !event.forceSend) return false;
  return dataSource->sendEvents();
}

ZVGooglePayload::SessionFigures figuresOf(const AnalyticsSessionsManager& sessions) {
  return {sessions.numberOfLaunches(), sessions.daysSinceFirstLaunch(), sessions.daysFromPrevStart()};
}

}  // namespace

ZVGoogleAnalyticsSender::ZVGoogleAnalyticsSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource, std::shared_ptr<AnalyticsSessionsManager> sessionManager) {
  setDataSource(std::move(dataSource));
  setSessionManager(std::move(sessionManager));
}

void ZVGoogleAnalyticsSender::send(const ZVAnalyticsEvent& event) {
  if (!passesSendingGate(event, dataSource().get())) return;
  if (!sessionManager() || !dataSource()->googleTrackingID()) return;
  ZVGooglePayload payload(event, *dataSource(), figuresOf(*sessionManager()));
  payload.sendRequest();
}
