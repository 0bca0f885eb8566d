/*
 * Builds the analytics layer and links its parts. The constructor makes the analytics manager,
 * installs the two process-wide hooks (data folder and facts reader), and makes the sessions
 * manager last, since that needs both the data source and the analytics manager. Launch
 * notifications then pass through the centre to the sessions manager.
 */
#include "analytics/ZVAnalyticsCenter.h"

#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/AnalyticsUserDefaults.h"
#include "analytics/EventServiceSender.h"
#include "analytics/EventServiceStoreRedirector.h"
#include "analytics/ZVAnalyticsDataSource.h"

namespace {

// What the event service's payload reads of the data source and the
// sessions manager.
ZVEventServicePayload::Facts eventServiceFacts(const ZVAnalyticsDataSource& source,
                                               const AnalyticsSessionsManager& sessions) {
  // Runs for each event that reaches the payload, so launch counts and the launch option are those
  // at sending time.
  ZVEventServicePayload::Facts facts;
  facts.appName = source.appName();
  facts.versionWithBuild = source.versionWithBuild();
  facts.numberOfLaunches = sessions.numberOfLaunches();
  facts.daysSinceFirstLaunch = sessions.daysSinceFirstLaunch();
  facts.daysFromPrevStart = sessions.daysFromPrevStart();
  facts.appModeIdentifier = source.appModeIdentifier();
  facts.systemVersion = ZVAnalyticsDataSource::systemVersion();
  facts.isCleanUpSuite = source.isCleanUpSuite();
  facts.userID = source.hashedUserName();
  facts.launchOption = source.launchOption();
  facts.subID = source.subID();
  return facts;
}

}  // namespace

// The parameter is moved into dataSource_ first, so the analytics manager must be given the
// member. This relies on dataSource_ being declared before analyticsManager_.
ZVAnalyticsCenter::ZVAnalyticsCenter(std::shared_ptr<ZVAnalyticsDataSource> dataSource, AnalyticsTiming timing,
                                     ZVAnalyticsManager::SenderMaker makeSender)
    : dataSource_(std::move(dataSource)),
      analyticsManager_(std::make_shared<ZVAnalyticsManager>(dataSource_, std::move(makeSender))) {
  // The event service keeps its data in the application's own data folder.
  EventServiceStoreRedirector::load();
  EventServiceSender::setFactsReader(&eventServiceFacts);
  // First launch is decided here, before onApplicationLaunched counts this run. Only the current
  // key is looked at, so a count still stored under the old "ga_" key would make this a first
  // launch.
  setAnalyticsSessionsManager(std::make_shared<AnalyticsSessionsManager>(
      dataSource_, analyticsManager_, !AnalyticsUserDefaults::hasNumberOfLaunches(), std::move(timing)));
}

// Replaces the manager in both places, so that the analytics manager does not keep referring to
// the former one.
void ZVAnalyticsCenter::setAnalyticsSessionsManager(std::shared_ptr<AnalyticsSessionsManager> manager) {
  sessionsManager_ = std::move(manager);
  analyticsManager_->setSessionManager(sessionsManager_);
}

void ZVAnalyticsCenter::onApplicationLaunched(const Notification& notification, std::int64_t service) {
  if (sessionsManager_) sessionsManager_->onApplicationLaunched(notification, service);
}
