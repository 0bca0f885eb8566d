#include "diagram/RDAnimation.h"

#include <QEasingCurve>
#include <algorithm>

#include "platform/MainThread.h"

namespace {

constexpr int kFrameMilliseconds = 16;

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

}  // namespace

std::shared_ptr<RDAnimation> RDAnimation::initWithDuration(double seconds, Curve curve, UpdateValue update,
                                                           StopAnimation stop) {
  return std::make_shared<RDAnimation>(seconds, curve, std::move(update), std::move(stop));
}

RDAnimation::RDAnimation(double seconds, Curve curve, UpdateValue update, StopAnimation stop)
    : duration_(seconds), curve_(curve), update_(std::move(update)), stop_(std::move(stop)) {
  timer_.setInterval(kFrameMilliseconds);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { onFrame(); });
}

void RDAnimation::startAnimation() {
  if (running_) return;
  running_ = true;
  progress_ = 0.0f;
  elapsed_.start();
  timer_.start();
}

void RDAnimation::onFrame() {
  const double seconds = elapsed_.nsecsElapsed() / 1e9;
  const double progress = duration_ > 0.0 ? seconds / duration_ : 1.0;
  setCurrentProgress(static_cast<float>(std::clamp(progress, 0.0, 1.0)));
}

float RDAnimation::currentValue() const {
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
  running_ = false;
  timer_.stop();
  setCurrentProgress(1.0f);
  if (stop_) MainThread::dispatchSync([&] { stop_(); });
}
