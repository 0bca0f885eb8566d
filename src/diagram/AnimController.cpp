/*
 * Holds back the diagram's ring count by a clock: a count of zero means no limit, otherwise it
 * grows from one as callers ask for more.
 */
#include "diagram/AnimController.h"

#include "diagram/RingCounter.h"
#include "uikit/AnimationClock.h"

AnimController::AnimController() : AnimController([] { return AnimationClock::steady().now(); }) {}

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
  // One ring per call, however long the wait: after three seconds a count of 1 becomes 2, not 4.
  if (now - lastTick_ >= 1.0) {
    ++lastCheckLevels_;
    lastTick_ = now;
  }
  return lastCheckLevels_;
}
