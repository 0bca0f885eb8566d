/*
 * Counts seconds on an elapsed timer that starts at the first steady() call, so 1500000000
 * nanoseconds later now() gives 1.5.
 */
#include "uikit/AnimationClock.h"

#include <QElapsedTimer>

namespace {

class SteadyAnimationClock final : public AnimationClock {
 public:
  SteadyAnimationClock() { timer_.start(); }
  double now() const override { return static_cast<double>(timer_.nsecsElapsed()) / 1e9; }

 private:
  QElapsedTimer timer_;
};

}  // namespace

AnimationClock& AnimationClock::steady() {
  static SteadyAnimationClock clock;
  return clock;
}
