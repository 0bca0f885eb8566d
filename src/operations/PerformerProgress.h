#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "operations/OperationCountProgressTask.h"
#include "operations/OperationTimerProgressTask.h"
#include "operations/PerformerTimings.h"
#include "runtime/SerialWorkQueue.h"

class QTimer;

// The progress of one performer's run: its count parts and a timer part of
// weight 0.4 that never runs ahead of them, summed on the serial
// "com.zelvane.progressQueue" at every tick of a timer that lives on the
// main thread and whenever the performer says an item is done. Once every
// part is full the tick stops and, after a pause, the completion runs once.
class PerformerProgress {
 public:
  using Report = std::function<void(double progress)>;

  PerformerProgress(PerformerTimings timings, std::vector<std::shared_ptr<OperationCountProgressTask>> countParts);
  ~PerformerProgress();
  PerformerProgress(const PerformerProgress&) = delete;
  PerformerProgress& operator=(const PerformerProgress&) = delete;

  // Starts the timer part and the tick, and reports once at once. The
  // count parts' totals must be set before. `report` receives every sum;
  // `completeBlock` runs once, on the progress queue, after full progress.
  // `keepAlive` (the performer) is held until the completion has run and
  // then let go on the main thread, so the performer is never destroyed on
  // one of its own threads.
  void start(std::function<void()> completeBlock, Report report, std::shared_ptr<void> keepAlive);
  // Queues one evaluation of the sum on the progress queue: at every tick,
  // and when an item is done, so that what shows moves as items finish.
  void notifyProgress();
  // The run stopped before its last item: the completion runs at once,
  // full or not, unless it has been scheduled already. Any thread, after
  // `start`.
  void finishEarly();

  // The parts in the order they are summed: count parts, then the timer.
  std::vector<std::shared_ptr<ProgressTask>> progressTasks() const;
  const std::shared_ptr<OperationTimerProgressTask>& timerTask() const { return timerTask_; }

 private:
  void evaluate();
  void startTicking();
  void stopTicking();
  void scheduleCompletion(std::chrono::milliseconds delay);
  void complete();

  PerformerTimings timings_;
  std::vector<std::shared_ptr<OperationCountProgressTask>> countParts_;
  std::shared_ptr<OperationTimerProgressTask> timerTask_;
  // Touched on the progress queue only, after `start`.
  std::function<void()> completeBlock_;
  Report report_;
  std::shared_ptr<void> keepAlive_;
  bool completionScheduled_ = false;
  QTimer* tickTimer_ = nullptr;  // main thread only
  SerialWorkQueue notificationQueue_{"com.zelvane.progressQueue"};  // last: drained first on destruction
};
