#pragma once

#include "analytics/AnalyticsTiming.h"
#include "analytics/LaunchOption.h"

#include <QtGlobal>
#include <cstdint>
#include <memory>

struct Notification;
class ZVAnalyticsDataSource;
class ZVAnalyticsManager;

// The application's launch history (count and time stamps in the user
// defaults) and how this run was started. Once per run it asks the analytics
// manager, one second later, to send the launch event.
class AnalyticsSessionsManager : public std::enable_shared_from_this<AnalyticsSessionsManager> {
 public:
  // The launch notification's user information holds this key when a user
  // notification started the application.
  static constexpr const char* kLaunchUserNotificationKey = "NSApplicationLaunchUserNotificationKey";

  AnalyticsSessionsManager(std::weak_ptr<ZVAnalyticsDataSource> dataSource,
                           std::weak_ptr<ZVAnalyticsManager> analyticsManager, bool isFirstLaunch,
                           AnalyticsTiming timing = {});

  std::shared_ptr<ZVAnalyticsDataSource> analyticsDataSource() const { return dataSource_.lock(); }
  void setAnalyticsDataSource(std::weak_ptr<ZVAnalyticsDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  std::shared_ptr<ZVAnalyticsManager> analyticsManager() const { return analyticsManager_.lock(); }
  void setAnalyticsManager(std::weak_ptr<ZVAnalyticsManager> manager) { analyticsManager_ = std::move(manager); }
  bool isFirstLaunch() const { return isFirstLaunch_; }
  bool notifiedOnLaunch() const { return notifiedOnLaunch_; }
  void setNotifiedOnLaunch(bool value) { notifiedOnLaunch_ = value; }

  qint64 numberOfLaunches() const;
  // Whole days since the first launch, counted from 1; reading it stores the
  // first-launch time stamp when there is none.
  int daysSinceFirstLaunch() const;
  // Whole days since the current launch's time stamp, counted from 1; 0
  // without one.
  int daysFromPrevStart() const;

  // Counts the launch and stamps it, then reports how it was started: at once
  // when a user notification started it, otherwise an ordinary start one
  // second later (ignored when something reported earlier).
  void onApplicationLaunched(const Notification& notification, std::int64_t service);
  void onLaunchedFromHelperWithService(std::int64_t service) { reportLaunchSource(LaunchOption::helper, service); }
  void onLaunchFromBQWithService(std::int64_t service) { reportLaunchSource(LaunchOption::bq, service); }
  void onLaunchedFromQMP2WithService(std::int64_t service) { reportLaunchSource(LaunchOption::qm, service); }

  // Only the first report of a run counts: it becomes the data source's
  // launch option and, one second later, the launch event.
  void reportLaunchSource(LaunchOption option, std::int64_t service);

  // Whole days from `stamp` to `now`, counted from 1. A stamp in the future
  // or not finite counts as now; the count stops at INT_MAX.
  static int daysCountedFrom(double stamp, double now);

 private:
  void sendLaunchEventLater(LaunchOption option, std::int64_t service);

  std::weak_ptr<ZVAnalyticsDataSource> dataSource_;
  std::weak_ptr<ZVAnalyticsManager> analyticsManager_;
  bool isFirstLaunch_;
  bool notifiedOnLaunch_ = false;
  AnalyticsTiming timing_;
};
