/*
 * Counts finished steps and turns them into a weighted share of a run's progress.
 */
#include "operations/OperationCountProgressTask.h"

void OperationCountProgressTask::increment(int64_t steps) {
  std::lock_guard lock(sync_);
  completed_ += steps;
}

double OperationCountProgressTask::progress() const {
  std::lock_guard lock(sync_);
  if (totalCount_ <= 0) return 0.0;
  // With weight 0.4 and 5 of 10 steps done this gives 0.2.
  return partOfTotalProgress_ * static_cast<double>(completed_) / static_cast<double>(totalCount_);
}

bool OperationCountProgressTask::isFull() const {
  std::lock_guard lock(sync_);
  return completed_ >= totalCount_;
}
