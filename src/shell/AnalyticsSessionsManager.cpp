/*
 * Keeps the launch service type together with its source, overwriting earlier values.
 */
#include "shell/AnalyticsSessionsManager.h"

void AnalyticsSessionsManager::onLaunchedFromQMP2WithService(std::int64_t serviceType) {
  launchSource_ = kLaunchedFromSuite;
  launchServiceType_ = serviceType;
}
