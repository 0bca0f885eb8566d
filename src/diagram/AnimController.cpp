#include "diagram/AnimController.h"

#include <chrono>

#include "diagram/RingCounter.h"

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AnimController::AnimController() : AnimController(steadySeconds) {}

AnimController::AnimController(Clock clock) : clock_(std::move(clock)) {}

void AnimController::initAnimation() {
  lastTick_ = clock_();
  lastCheckLevels_ = 1;
}

void AnimController::stopAnimation() {
  lastTick_ = 0.0;
  lastCheckLevels_ = 0;
}

int AnimController::checkNewLevels(int wanted) {
  if (lastCheckLevels_ == 0 || wanted <= lastCheckLevels_) return wanted;
  if (lastCheckLevels_ > 12) return RingCounter::kMostRings;
  const double now = clock_();
  if (now - lastTick_ >= 1.0) {
    ++lastCheckLevels_;
    lastTick_ = now;
  }
  return lastCheckLevels_;
}
