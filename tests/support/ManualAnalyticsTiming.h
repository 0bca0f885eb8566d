#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "analytics/AnalyticsTiming.h"

// A clock the test sets and a queue of delayed work the test runs, for the
// analytics layer.
class ManualAnalyticsTiming {
 public:
  double now = 1'700'000'000.0;

  AnalyticsTiming timing() {
    return AnalyticsTiming{[this] { return now; },
                           [this](double seconds, std::function<void()> work) {
                             pending_.push_back({seconds, std::move(work)});
                           }};
  }

  std::size_t pendingCount() const { return pending_.size(); }

  // Runs the delayed work in order, including work it schedules, advancing
  // the clock by each delay.
  void runAll() {
    while (!pending_.empty()) {
      auto [seconds, work] = std::move(pending_.front());
      pending_.pop_front();
      now += seconds;
      work();
    }
  }

 private:
  std::deque<std::pair<double, std::function<void()>>> pending_;
};
