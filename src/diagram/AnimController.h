#pragma once

#include <functional>

// Limits how fast the diagram gains rings while a scan grows the tree: at
// most one new ring per second. Off (no limit) until an animation starts.
class AnimController {
 public:
  // Seconds on a monotonic scale.
  using Clock = std::function<double()>;

  AnimController();
  explicit AnimController(Clock clock);

  // Counts from one ring, from now on.
  void initAnimation();
  // Lifts the limit.
  void stopAnimation();
  // The rings allowed when `wanted` rings are asked for.
  int checkNewLevels(int wanted);

  double mLastTick() const { return lastTick_; }
  int mLastCheckLevels() const { return lastCheckLevels_; }

 private:
  Clock clock_;
  double lastTick_ = 0.0;
  int lastCheckLevels_ = 0;
};
