#pragma once

#include <cstdint>
#include <optional>

// The part of the usage-analytics sessions the application shell uses: it
// records what started the application, for the launch event.
class AnalyticsSessionsManager {
 public:
  // Launch source of a start by the maker's cleaning suite.
  static constexpr int kLaunchedFromSuite = 0;

  // The cleaning suite started the application through the given service.
  void onLaunchedFromQMP2WithService(std::int64_t serviceType);

  const std::optional<int>& launchSource() const { return launchSource_; }
  const std::optional<std::int64_t>& launchServiceType() const { return launchServiceType_; }

 private:
  std::optional<int> launchSource_;
  std::optional<std::int64_t> launchServiceType_;
};
