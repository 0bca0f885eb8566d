#pragma once

// The time base of layer animations, in seconds. Layers, their animations
// and the driver that repaints them read the time only from here, so that a
// test can set it by hand.
class AnimationClock {
 public:
  virtual ~AnimationClock() = default;
  // Seconds since some fixed moment; never goes back.
  virtual double now() const = 0;

  // The monotonic clock of the process.
  static AnimationClock& steady();
};
