#pragma once

#include <QtGlobal>
#include <memory>

class ZVAnalyticsDataSource;
class ZVAnalyticsManager;

// The launch history as the senders read it. The launch counting, time
// stamps and the launch event itself belong to the full sessions manager,
// which takes this file's place with the same interface.
class AnalyticsSessionsManager {
 public:
  AnalyticsSessionsManager(std::weak_ptr<ZVAnalyticsDataSource>, std::weak_ptr<ZVAnalyticsManager>, bool isFirstLaunch)
      : isFirstLaunch_(isFirstLaunch) {}

  bool isFirstLaunch() const { return isFirstLaunch_; }
  qint64 numberOfLaunches() const { return 0; }
  int daysSinceFirstLaunch() const { return 1; }
  int daysFromPrevStart() const { return 0; }

 private:
  bool isFirstLaunch_;
};
