#pragma once

#include <cstdint>
#include <mutex>

#include "operations/ProgressTask.h"

// The part of a run's progress that follows work done: steps completed out
// of a total. Workers add steps while the progress queue reads it.
class OperationCountProgressTask : public ProgressTask {
 public:
  explicit OperationCountProgressTask(double weight) : partOfTotalProgress_(weight) {}

  // The plain accessors take no lock: the performer sets the total before
  // any worker touches the part.
  int64_t completed() const { return completed_; }
  void setCompleted(int64_t completed) { completed_ = completed; }
  int64_t totalCount() const { return totalCount_; }
  void setTotalCount(int64_t total) { totalCount_ = total; }
  double partOfTotalProgress() const override { return partOfTotalProgress_; }
  void setPartOfTotalProgress(double weight) override { partOfTotalProgress_ = weight; }

  void increment(int64_t steps);
  // Whether every step has been done (also when there are none), read
  // under the lock so that another thread's last step is seen.
  bool isFull() const;
  // weight × completed ÷ total; 0 while the total is 0 or less.
  double progress() const override;

 private:
  int64_t completed_ = 0;
  int64_t totalCount_ = 0;
  double partOfTotalProgress_;
  mutable std::recursive_mutex sync_;
};
