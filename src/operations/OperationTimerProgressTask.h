#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "operations/ProgressTask.h"

// The part of a run's progress that fills over a fixed time, so that even a
// run that is done at once takes that long to reach full progress. It never
// finishes by itself: once the time has passed it simply gives its weight.
class OperationTimerProgressTask : public ProgressTask {
 public:
  enum class State {
    none,
    inProgress,
    finished
  };
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Without a weight the part gives nothing in any state.
  OperationTimerProgressTask(std::optional<double> weight, double durationSeconds, Clock clock = {});

  double duration() const { return duration_; }
  void setDuration(double seconds) { duration_ = seconds; }
  State state() const;
  void setState(State state);
  double partOfTotalProgress() const override { return partOfTotalProgress_; }
  void setPartOfTotalProgress(double weight) override { partOfTotalProgress_ = weight; }
  std::optional<std::chrono::steady_clock::time_point> startTime() const;

  // Starts the clock; a later start keeps the first start time.
  void start();
  // Makes the part give its whole weight at once.
  void finish();
  double progress() const override;

 private:
  double duration_;
  State state_ = State::none;
  double partOfTotalProgress_;
  mutable std::recursive_mutex sync_;
  std::optional<std::chrono::steady_clock::time_point> startTime_;
  Clock clock_;
};
