#include "operations/PerformerProgress.h"

#include <QTimer>
#include <algorithm>

#include "runtime/MainThread.h"

namespace {
constexpr double kTimerPartWeight = 0.4;

// Runs `work` on the main thread: now when already there, else queued.
void onMainThread(std::function<void()> work) {
  if (MainThread::isCurrent()) {
    work();
  } else {
    MainThread::dispatchAsync(std::move(work));
  }
}
}  // namespace

PerformerProgress::PerformerProgress(PerformerTimings timings,
                                     std::vector<std::shared_ptr<OperationCountProgressTask>> countParts)
    : timings_(std::move(timings)),
      countParts_(std::move(countParts)),
      timerTask_(std::make_shared<OperationTimerProgressTask>(kTimerPartWeight, timings_.timerPartSeconds,
                                                              timings_.clock)) {}

PerformerProgress::~PerformerProgress() = default;

void PerformerProgress::start(std::function<void()> completeBlock, Report report, std::shared_ptr<void> keepAlive) {
  completeBlock_ = std::move(completeBlock);
  report_ = std::move(report);
  keepAlive_ = std::move(keepAlive);
  timerTask_->start();
  startTicking();
  notifyProgress();
}

void PerformerProgress::notifyProgress() {
  notificationQueue_.async([this] { evaluate(); });
}

std::vector<std::shared_ptr<ProgressTask>> PerformerProgress::progressTasks() const {
  std::vector<std::shared_ptr<ProgressTask>> parts(countParts_.begin(), countParts_.end());
  parts.push_back(timerTask_);
  return parts;
}

// Full progress is judged on the parts, not on the sum: 0.6 × 109 ÷ 109 +
// 0.4 is 0.9999999999999999. A count part without steps (a run of no
// items) counts as full and gives its whole weight. The timer part keeps a
// quick run from ending at once, but never runs ahead of the work: it gives
// no more of its weight than the least advanced count part has done, so the
// bar is full only when every item is.
void PerformerProgress::evaluate() {
  double sum = 0.0;
  double leastDone = 1.0;
  bool full = true;
  for (const auto& part : countParts_) {
    const double weight = part->partOfTotalProgress();
    const double done = part->totalCount() > 0 ? part->progress() : weight;
    sum += done;
    if (weight > 0) leastDone = std::min(leastDone, done / weight);
    full = full && part->isFull();
  }
  const double timed = timerTask_->progress();
  sum += std::min(timed, timerTask_->partOfTotalProgress() * leastDone);
  full = full && timed >= timerTask_->partOfTotalProgress();
  if (report_) report_(sum);
  if (!full || completionScheduled_) return;
  completionScheduled_ = true;
  stopTicking();
  scheduleCompletion(timings_.completionDelay);
}

// The pause after full progress is there for the eye; a run that stops
// early is being quit, and nobody waits for it to look finished.
void PerformerProgress::finishEarly() {
  notificationQueue_.async([this] {
    if (completionScheduled_) return;
    completionScheduled_ = true;
    stopTicking();
    scheduleCompletion(std::chrono::milliseconds(0));
  });
}

void PerformerProgress::startTicking() {
  onMainThread([this] {
    tickTimer_ = new QTimer;
    tickTimer_->setInterval(timings_.tickInterval);
    QObject::connect(tickTimer_, &QTimer::timeout, [this] { notifyProgress(); });
    tickTimer_->start();
  });
}

void PerformerProgress::stopTicking() {
  MainThread::dispatchAsync([this] {
    delete tickTimer_;
    tickTimer_ = nullptr;
  });
}

// The pause is timed on the main thread, after the tick has stopped there,
// so every evaluation a tick queued runs before the completion does.
void PerformerProgress::scheduleCompletion(std::chrono::milliseconds delay) {
  MainThread::dispatchAsync([this, delay] {
    QTimer::singleShot(delay, [this] { notificationQueue_.async([this] { complete(); }); });
  });
}

void PerformerProgress::complete() {
  if (completeBlock_) {
    auto block = std::move(completeBlock_);
    completeBlock_ = nullptr;
    block();
  }
  MainThread::dispatchAsync([keepAlive = std::move(keepAlive_)] {});
}
