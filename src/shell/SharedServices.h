#pragma once

#include "analytics/ZVAnalyticsCenter.h"

#include <memory>

// The application-wide service locator: how any part of the application
// reaches the analytics centre without making one itself.
class SharedServices {
 public:
  // The one locator, made with its analytics centre on first use (possibly
  // before the application object exists), from any thread.
  static SharedServices& shared();

  SharedServices();
  ZVAnalyticsCenter& analyticsService() { return *analyticsService_; }

 private:
  std::unique_ptr<ZVAnalyticsCenter> analyticsService_;
};
