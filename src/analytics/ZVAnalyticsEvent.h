#pragma once

#include "analytics/ZVAnalyticsEventData.h"

struct ZVAnalyticsEvent {
  ZVAnalyticsEventData data;
  // Sent even when the user turned anonymous data off.
  bool forceSend = false;
};
