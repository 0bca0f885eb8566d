#include "shell/SharedServices.h"

#include "analytics/ZVAnalyticsDataSourceConfigurator.h"

SharedServices& SharedServices::shared() {
  // A function-local static is made exactly once, even with several threads.
  static SharedServices services;
  return services;
}

SharedServices::SharedServices()
    : analyticsService_(std::make_unique<ZVAnalyticsCenter>(ZVAnalyticsDataSourceConfigurator().makeDataSource())) {}
