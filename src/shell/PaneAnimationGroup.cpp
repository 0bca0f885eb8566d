/*
 * Turns clock readings into eased progress values. start() records the start time and applies 0 at
 * once; after that each timer tick measures the elapsed time afresh, so late or dropped ticks
 * shift no end time. The QVariantAnimation serves only as a calculator for the curve. A tick at or
 * past the end applies the final value, stops the timer and then runs the completion.
 */
#include "shell/PaneAnimationGroup.h"

#include <QEasingCurve>
#include <QPointF>
#include <QVariantAnimation>
#include <chrono>

PaneAnimationGroup::PaneAnimationGroup(int durationMs, std::function<void(double)> apply,
                                       std::function<void()> completion, Clock clock, QObject* parent)
    : QObject(parent),
      durationMs_(std::max(1, durationMs)),
      apply_(std::move(apply)),
      completion_(std::move(completion)),
      clock_(clock ? std::move(clock) : steadyClock()),
      easing_(new QVariantAnimation(this)) {
  // The animation is never started: it only interpolates and eases the
  // times our own clock gives it, so tests control every frame.
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  easing_->setEasingCurve(curve);
  easing_->setStartValue(0.0);
  easing_->setEndValue(1.0);
  easing_->setDuration(durationMs_);
  timer_.setInterval(8);
  connect(&timer_, &QTimer::timeout, this, &PaneAnimationGroup::tick);
}

PaneAnimationGroup::~PaneAnimationGroup() = default;

PaneAnimationGroup::Clock PaneAnimationGroup::steadyClock() {
  return [] {
    return static_cast<qint64>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  };
}

void PaneAnimationGroup::start() {
  startMs_ = clock_();
  running_ = true;
  if (apply_) apply_(0.0);
  timer_.start();
}

void PaneAnimationGroup::stop() {
  running_ = false;
  timer_.stop();
}

void PaneAnimationGroup::tick() {
  if (!running_) return;
  const qint64 elapsed = clock_() - startMs_;
  // Clamping makes the last step land exactly on the end: with a duration of 593 and 700 ms
  // elapsed, the time set is 593 and the progress 1.
  const int at = static_cast<int>(std::clamp<qint64>(elapsed, 0, durationMs_));
  easing_->setCurrentTime(at);
  if (apply_) apply_(easing_->currentValue().toDouble());
  if (elapsed < durationMs_) return;
  // Stopping comes before the completion, so a completion that calls start() again is not
  // cancelled afterwards.
  stop();
  // The completion may delete this group's owner's state; it runs last.
  if (completion_) completion_();
}
