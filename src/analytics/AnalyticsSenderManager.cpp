/*
 * Applies the sending gate: a forced event passes the user's refusal but still needs a data source
 * that sends events.
 */
#include "analytics/AnalyticsSenderManager.h"

#include "analytics/AnalyticsUserDefaults.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"

bool AnalyticsSenderManager::sendingGateAllows(const ZVAnalyticsEvent& event) const {
  if (!dataSource_) return false;
  if (!AnalyticsUserDefaults::sendAnonymousData() && !event.forceSend) return false;
  return dataSource_->sendEvents();
}
