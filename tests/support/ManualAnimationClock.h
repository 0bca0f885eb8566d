#pragma once

#include "uikit/AnimationClock.h"

// A layer-animation clock that stands still until a test moves it.
class ManualAnimationClock final : public AnimationClock {
 public:
  explicit ManualAnimationClock(double start = 100) : now_(start) {}
  double now() const override { return now_; }
  void set(double time) { now_ = time; }
  void advance(double seconds) { now_ += seconds; }

 private:
  double now_;
};
