/*
 * Keeps launch stamps and a launch count in the user defaults and reports once per object how the
 * application was launched. onApplicationLaunched updates the stored values, then offers the
 * launch sources to reportLaunchSource, where the first one wins. Scheduled steps hold a shared
 * pointer to this object, so a shared_ptr must own it before a launch is handled.
 */
#include "analytics/AnalyticsSessionsManager.h"

#include "analytics/AnalyticsUserDefaults.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsManager.h"
#include "runtime/NotificationCenter.h"
#include "settings/UserDefaults.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kLaunchReportDelaySeconds = 1.0;

}  // namespace

AnalyticsSessionsManager::AnalyticsSessionsManager(std::weak_ptr<ZVAnalyticsDataSource> dataSource,
                                                   std::weak_ptr<ZVAnalyticsManager> analyticsManager,
                                                   bool isFirstLaunch, AnalyticsTiming timing)
    : dataSource_(std::move(dataSource)),
      analyticsManager_(std::move(analyticsManager)),
      isFirstLaunch_(isFirstLaunch),
      timing_(std::move(timing)) {}

qint64 AnalyticsSessionsManager::numberOfLaunches() const { return AnalyticsUserDefaults::numberOfLaunches(); }

// Counts started days from 1: a stamp 86399 seconds old gives 1, one 90000 seconds old gives
// trunc(1.04) + 1 = 2. A future or non-finite stamp is taken as now and gives 1.
int AnalyticsSessionsManager::daysCountedFrom(double stamp, double now) {
  if (!std::isfinite(stamp) || stamp > now) stamp = now;
  const double days = std::trunc((now - stamp) / kSecondsPerDay) + 1.0;
  // Also catches an infinite or NaN difference from an extreme stamp.
  if (!(days < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(days);
}

int AnalyticsSessionsManager::daysSinceFirstLaunch() const {
  const double now = timing_.now();
  return daysCountedFrom(AnalyticsUserDefaults::firstLaunchTimeStamp(now), now);
}

int AnalyticsSessionsManager::daysFromPrevStart() const {
  // onApplicationLaunched overwrites this stamp with the present launch, so the result refers to
  // an earlier launch only until then. Zero means no stamp, as a counted result is at least 1.
  const std::optional<double> current = AnalyticsUserDefaults::currentLaunchTimeStamp();
  if (!current) return 0;
  return daysCountedFrom(*current, timing_.now());
}

void AnalyticsSessionsManager::onApplicationLaunched(const Notification& notification, std::int64_t service) {
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  const double now = timing_.now();
  // The old stamp has to be copied before the next write replaces it.
  if (const std::optional<double> current = AnalyticsUserDefaults::currentLaunchTimeStamp()) {
    defaults->setValue(QString::fromLatin1(AnalyticsUserDefaults::kPreviousLaunchTimeStampKey), *current);
  }
  defaults->setValue(QString::fromLatin1(AnalyticsUserDefaults::kCurrentLaunchTimeStampKey), now);
  AnalyticsUserDefaults::firstLaunchTimeStamp(now);
  const qint64 launches = AnalyticsUserDefaults::numberOfLaunches();
  // Stops at the largest value, since adding one there would overflow.
  AnalyticsUserDefaults::setNumberOfLaunches(launches < std::numeric_limits<qint64>::max() ? launches + 1 : launches);

  if (notification.userInfo.contains(QString::fromLatin1(kLaunchUserNotificationKey))) {
    reportLaunchSource(LaunchOption::notify, service);
  }
  // Scheduled even after a notification launch, where the flag turns it into a no-op. Otherwise
  // the source is set after one second and the event is sent after two.
  timing_.schedule(kLaunchReportDelaySeconds, [self = shared_from_this(), service] {
    self->reportLaunchSource(LaunchOption::open, service);
  });
}

void AnalyticsSessionsManager::reportLaunchSource(LaunchOption option, std::int64_t service) {
  if (notifiedOnLaunch_) return;
  if (const std::shared_ptr<ZVAnalyticsDataSource> dataSource = dataSource_.lock()) dataSource->setLaunchOption(option);
  notifiedOnLaunch_ = true;
  sendLaunchEventLater(option, service);
}

void AnalyticsSessionsManager::sendLaunchEventLater(LaunchOption option, std::int64_t service) {
  timing_.schedule(kLaunchReportDelaySeconds, [self = shared_from_this(), option, service] {
    // The manager is held weakly and looked up only when the event is due; if it has gone by then,
    // the event is dropped.
    if (const std::shared_ptr<ZVAnalyticsManager> manager = self->analyticsManager_.lock()) {
      manager->sendLaunchEvent(option, std::nullopt, service);
    }
  });
}
