#pragma once

class BashTask;

// Told when a task starts and when it has finished.
class BashTaskListener {
 public:
  virtual ~BashTaskListener() = default;
  virtual void taskDidStart(BashTask& task) = 0;
  virtual void taskDidFinish(BashTask& task) = 0;
};
