#include "analytics/ZVAnalyticsCenter.h"

#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/AnalyticsUserDefaults.h"

ZVAnalyticsCenter::ZVAnalyticsCenter(std::shared_ptr<ZVAnalyticsDataSource> dataSource, AnalyticsTiming timing,
                                     ZVAnalyticsManager::SenderMaker makeSender)
    : dataSource_(std::move(dataSource)),
      analyticsManager_(std::make_shared<ZVAnalyticsManager>(dataSource_, std::move(makeSender))) {
  setAnalyticsSessionsManager(std::make_shared<AnalyticsSessionsManager>(
      dataSource_, analyticsManager_, !AnalyticsUserDefaults::hasNumberOfLaunches(), std::move(timing)));
}

void ZVAnalyticsCenter::setAnalyticsSessionsManager(std::shared_ptr<AnalyticsSessionsManager> manager) {
  sessionsManager_ = std::move(manager);
  analyticsManager_->setSessionManager(sessionsManager_);
}

void ZVAnalyticsCenter::onApplicationLaunched(const Notification& notification, std::int64_t service) {
  if (sessionsManager_) sessionsManager_->onApplicationLaunched(notification, service);
}
