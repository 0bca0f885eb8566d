/*
 * Drives one animation from elapsed time to eased values, either by timer or in a loop on the
 * calling thread. Both ways meet in setCurrentProgress, which calls the update step and, at
 * exactly 1.0, stopAnimation. The two call each other, and running_ keeps that from looping.
 */
#include "diagram/RDAnimation.h"

#include <QEasingCurve>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "runtime/MainThread.h"
#include "uikit/AnimationClock.h"

namespace {

QEasingCurve::Type easingFor(RDAnimation::Curve curve) {
  switch (curve) {
    case RDAnimation::Curve::easeInOut:
      return QEasingCurve::InOutSine;
    case RDAnimation::Curve::easeIn:
      return QEasingCurve::InSine;
    case RDAnimation::Curve::easeOut:
      return QEasingCurve::OutSine;
    case RDAnimation::Curve::linear:
      break;
  }
  return QEasingCurve::Linear;
}

double steadyNow() { return AnimationClock::steady().now(); }

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

std::shared_ptr<RDAnimation> RDAnimation::initWithDuration(double seconds, Curve curve, UpdateValue update,
                                                           StopAnimation stop) {
  return std::make_shared<RDAnimation>(seconds, curve, std::move(update), std::move(stop));
}

RDAnimation::RDAnimation(double seconds, Curve curve, UpdateValue update, StopAnimation stop)
    : duration_(seconds), curve_(curve), update_(std::move(update)), stop_(std::move(stop)) {
  timer_.setInterval(static_cast<int>(std::lround(kFrameSeconds * 1000.0)));
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { onFrame(); });
}

void RDAnimation::setFrameTiming(MonotonicClock clock, FrameSleep sleep) {
  clock_ = std::move(clock);
  sleep_ = std::move(sleep);
}

void RDAnimation::startAnimation() {
  if (running_) return;
  running_ = true;
  progress_ = 0.0f;
  if (blockingMode_ == BlockingMode::blocking) {
    runBlocking();
    return;
  }
  elapsed_.start();
  timer_.start();
}

double RDAnimation::progressAt(double seconds) const {
  // A zero or negative duration counts as finished, so the first frame ends the animation.
  return duration_ > 0.0 ? std::clamp(seconds / duration_, 0.0, 1.0) : 1.0;
}

void RDAnimation::onFrame() { setCurrentProgress(static_cast<float>(progressAt(elapsed_.nsecsElapsed() / 1e9))); }

void RDAnimation::runBlocking() {
  // Keeps the object alive while the loop still reads running_ after the stop call.
  auto self = shared_from_this();
  const MonotonicClock clock = clock_ ? clock_ : MonotonicClock(steadyNow);
  const FrameSleep sleep = sleep_ ? sleep_ : FrameSleep(sleepSeconds);
  const double start = clock();
  while (running_) {
    setCurrentProgress(static_cast<float>(progressAt(clock() - start)));
    if (!running_) break;
    // On to the next tick of the frame grid; a slow frame skips the ticks it
    // overran rather than rushing frames to catch up.
    const double elapsed = clock() - start;
    // At 0.020 s elapsed, 0.020 / 0.016 = 1.25 floors to 1, so the next tick is 2 * 0.016 = 0.032
    // and the wait 0.012 s. The 1e-6 counts a time a rounding error short of a tick as on it,
    // which avoids a near-zero sleep.
    const double next = (std::floor(elapsed / kFrameSeconds + 1e-6) + 1.0) * kFrameSeconds;
    sleep(next - elapsed);
  }
}

float RDAnimation::currentValue() const {
  // The ends bypass the curve so that the last value is exactly 1.0f, which setCurrentProgress
  // compares for.
  if (progress_ >= 1.0f) return 1.0f;
  if (progress_ <= 0.0f) return 0.0f;
  return static_cast<float>(QEasingCurve(easingFor(curve_)).valueForProgress(progress_));
}

void RDAnimation::setCurrentProgress(float progress) {
  auto self = shared_from_this();
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  const float value = currentValue();
  if (update_) MainThread::dispatchSync([&] { update_(value); });
  if (value == 1.0f) stopAnimation();
}

void RDAnimation::stopAnimation() {
  if (!running_) return;
  auto self = shared_from_this();
  // Cleared before the final frame: that frame's value of 1.0 calls stopAnimation again, which
  // then returns at once. A run that ends by itself thus passes 1.0 to the update step twice.
  running_ = false;
  timer_.stop();
  setCurrentProgress(1.0f);
  if (stop_) MainThread::dispatchSync([&] { stop_(); });
}
