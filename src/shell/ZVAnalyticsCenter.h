#pragma once

#include "shell/AnalyticsSessionsManager.h"

// The usage-analytics centre as far as the application shell needs it: the
// sessions manager that records how the application was started. Sending
// events is not part of it.
class ZVAnalyticsCenter {
 public:
  AnalyticsSessionsManager& analyticsSessionsManager() { return sessionsManager_; }

 private:
  AnalyticsSessionsManager sessionsManager_;
};
