#pragma once

#include "analytics/AnalyticsNotificationsManager.h"
#include "analytics/AnalyticsTiming.h"
#include "analytics/ZVAnalyticsManager.h"

#include <cstdint>
#include <memory>

struct Notification;
class AnalyticsSessionsManager;
class ZVAnalyticsDataSource;

// The analytics layer's entry: it makes the managers, links them, and is the
// only one that holds them (they refer to each other weakly).
class ZVAnalyticsCenter {
 public:
  // `timing` and `makeSender` replace the system clock, the main-thread
  // delays and the sender factory, for tests.
  explicit ZVAnalyticsCenter(std::shared_ptr<ZVAnalyticsDataSource> dataSource, AnalyticsTiming timing = {},
                             ZVAnalyticsManager::SenderMaker makeSender = {});
  ZVAnalyticsCenter(const ZVAnalyticsCenter&) = delete;
  ZVAnalyticsCenter& operator=(const ZVAnalyticsCenter&) = delete;

  const std::shared_ptr<ZVAnalyticsManager>& zvAnalyticsManager() const { return analyticsManager_; }
  const std::shared_ptr<AnalyticsSessionsManager>& analyticsSessionsManager() const { return sessionsManager_; }
  void setAnalyticsSessionsManager(std::shared_ptr<AnalyticsSessionsManager> manager);
  const std::shared_ptr<ZVAnalyticsDataSource>& zvAnalyticsDataSource() const { return dataSource_; }
  AnalyticsNotificationsManager& analyticsNotificationsManager() { return notificationsManager_; }

  // Forwards to the sessions manager's launch handler.
  void onApplicationLaunched(const Notification& notification, std::int64_t service);

 private:
  // Made first, so it listens before anything else of the layer exists.
  AnalyticsNotificationsManager notificationsManager_;
  std::shared_ptr<ZVAnalyticsDataSource> dataSource_;
  std::shared_ptr<ZVAnalyticsManager> analyticsManager_;
  std::shared_ptr<AnalyticsSessionsManager> sessionsManager_;
};
