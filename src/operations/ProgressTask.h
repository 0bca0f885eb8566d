#pragma once

// One weighted part of a run's progress: it contributes between 0 and its
// weight, and the weights of a run add up to 1.
class ProgressTask {
 public:
  virtual ~ProgressTask() = default;
  virtual double progress() const = 0;
  virtual double partOfTotalProgress() const = 0;
  virtual void setPartOfTotalProgress(double weight) = 0;
};
