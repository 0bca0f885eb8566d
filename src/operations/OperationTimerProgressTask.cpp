/*
 * Turns elapsed time into a share of a run's progress. start() notes the time once, and progress()
 * works the share out from the clock anew at every call, so no timer or thread runs here.
 */
#include "operations/OperationTimerProgressTask.h"

// A weight of -1 stands for "none": progress() gives 0 for any weight not above zero.
OperationTimerProgressTask::OperationTimerProgressTask(std::optional<double> weight, double durationSeconds,
                                                       Clock clock)
    : duration_(durationSeconds),
      partOfTotalProgress_(weight.value_or(-1.0)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

OperationTimerProgressTask::State OperationTimerProgressTask::state() const {
  std::lock_guard lock(sync_);
  return state_;
}

void OperationTimerProgressTask::setState(State state) {
  std::lock_guard lock(sync_);
  state_ = state;
}

std::optional<std::chrono::steady_clock::time_point> OperationTimerProgressTask::startTime() const {
  std::lock_guard lock(sync_);
  return startTime_;
}

void OperationTimerProgressTask::start() {
  std::lock_guard lock(sync_);
  if (startTime_) return;
  startTime_ = clock_();
  state_ = State::inProgress;
}

void OperationTimerProgressTask::finish() {
  std::lock_guard lock(sync_);
  state_ = State::finished;
}

double OperationTimerProgressTask::progress() const {
  std::lock_guard lock(sync_);
  if (partOfTotalProgress_ <= 0.0) return 0.0;
  switch (state_) {
    case State::none:
      return 0.0;
    case State::finished:
      return partOfTotalProgress_;
    case State::inProgress:
      break;
  }
  if (!startTime_) return 0.0;  // put in progress by hand, never started
  const double elapsed = std::chrono::duration<double>(clock_() - *startTime_).count();
  // Tested before the division, so a duration of 0 gives the whole weight. Otherwise a weight of
  // 0.2 over 5 s gives 0.08 after 2 s.
  if (elapsed >= duration_) return partOfTotalProgress_;
  return elapsed * partOfTotalProgress_ / duration_;
}
