#pragma once

#include "analytics/LaunchOption.h"
#include "analytics/ZVAnalyticsEventData.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <optional>

// The properties that go with an event to the event service. The event's
// category is not one of them: it is the type the event is logged under.
class ZVEventServicePayload {
 public:
  // What the properties take from the data source, the sessions manager and
  // the system.
  struct Facts {
    QString appName;
    QString versionWithBuild;
    qint64 numberOfLaunches = 0;
    int daysSinceFirstLaunch = 0;
    int daysFromPrevStart = 0;
    QString appModeIdentifier;
    QString systemVersion;
    bool isCleanUpSuite = false;
    // The hashed login name; empty text when there is none.
    QString userID;
    std::optional<LaunchOption> launchOption;
    std::optional<QString> subID;
  };

  ZVEventServicePayload(const ZVAnalyticsEventData& event, const Facts& facts);

  // Text keys to text values, in the client's property form.
  const QVariantMap& data() const { return data_; }

 private:
  QVariantMap data_;
};
