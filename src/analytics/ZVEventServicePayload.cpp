/*
 * Flattens an event and the facts its caller collected into a map of named properties, all in the
 * constructor. Counts become decimal text, and optional texts get a placeholder, so their keys are
 * present even when the value is not.
 */
#include "analytics/ZVEventServicePayload.h"

namespace {

// Only an absent value becomes "NA"; a present but empty text stays empty.
QString orNA(const std::optional<QString>& text) { return text ? *text : QStringLiteral("NA"); }

}  // namespace

ZVEventServicePayload::ZVEventServicePayload(const ZVAnalyticsEventData& event, const Facts& facts) {
  data_.insert(QStringLiteral("AppName"), facts.appName);
  data_.insert(QStringLiteral("AppVersion"), facts.versionWithBuild);
  data_.insert(QStringLiteral("SeansID"), QString::number(facts.numberOfLaunches));
  data_.insert(QStringLiteral("DaysUsage"), QString::number(facts.daysSinceFirstLaunch));
  data_.insert(QStringLiteral("DaysFromPrevStart"), QString::number(facts.daysFromPrevStart));
  data_.insert(QStringLiteral("AppMode"), facts.appModeIdentifier);
  data_.insert(QStringLiteral("macOSVersion"), facts.systemVersion);
  data_.insert(QStringLiteral("Environment"), facts.isCleanUpSuite ? QStringLiteral("Suite") : QStringLiteral("Single"));
  data_.insert(QStringLiteral("UserID"), facts.userID);
  data_.insert(QStringLiteral("Launcher"), launchOptionText(facts.launchOption));
  data_.insert(QStringLiteral("SubID"), orNA(facts.subID));
  data_.insert(QStringLiteral("Action"), orNA(event.action));
  data_.insert(QStringLiteral("Label"), orNA(event.label));
}
