#pragma once

#include <functional>

// Where the analytics layer takes the time and how it runs work later, so
// that tests can drive both. An empty member means the system's.
struct AnalyticsTiming {
  // Seconds since 1 January 1970.
  using Clock = std::function<double()>;
  // Runs `work` on the main thread `seconds` from now.
  using Scheduler = std::function<void(double seconds, std::function<void()> work)>;

  Clock clock;
  Scheduler scheduler;

  double now() const;
  void schedule(double seconds, std::function<void()> work) const;
};
