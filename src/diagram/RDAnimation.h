#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

// The diagram's one-shot animation: one update call per frame with the eased
// value, and one stop call at the end, both on the main thread. Whether it
// runs out or is stopped early, it ends with a frame at 1.0 followed by
// exactly one stop call. Keep it in a shared pointer: the stop call may drop
// the last outside reference.
//
// Non-blocking (the default) it runs on a timer of the event loop. Blocking,
// startAnimation runs every frame itself and returns after the stop call;
// meanwhile the thread serves no events (the update step repaints at once).
class RDAnimation : public std::enable_shared_from_this<RDAnimation> {
 public:
  // The design's curve numbers.
  enum class Curve : int {
    easeInOut = 0,
    easeIn = 1,
    easeOut = 2,
    linear = 3
  };
  using UpdateValue = std::function<void(float value)>;
  using StopAnimation = std::function<void()>;
  // The platform's numbers; a threaded run is a non-blocking one here.
  enum class BlockingMode : int {
    blocking = 0,
    nonblocking = 1,
    nonblockingThreaded = 2
  };
  // Seconds on a monotonic clock, and a wait of so many seconds: what a
  // blocking run paces its frames by (the steady clock and a real sleep
  // unless given).
  using MonotonicClock = std::function<double()>;
  using FrameSleep = std::function<void(double seconds)>;
  static constexpr double kFrameSeconds = 0.016;

  static std::shared_ptr<RDAnimation> initWithDuration(double seconds, Curve curve, UpdateValue update,
                                                       StopAnimation stop);
  RDAnimation(double seconds, Curve curve, UpdateValue update, StopAnimation stop);
  RDAnimation(const RDAnimation&) = delete;
  RDAnimation& operator=(const RDAnimation&) = delete;

  void setAnimationBlockingMode(BlockingMode mode) { blockingMode_ = mode; }
  BlockingMode animationBlockingMode() const { return blockingMode_; }
  void setFrameTiming(MonotonicClock clock, FrameSleep sleep);

  // Starts the frames (about 60 a second) from progress 0; in blocking mode
  // returns only when the animation has ended.
  void startAnimation();
  bool isAnimating() const { return running_; }
  // One frame: stores the linear progress and passes on the eased value;
  // a value of exactly 1.0 ends the animation.
  void setCurrentProgress(float progress);
  float currentProgress() const { return progress_; }
  float currentValue() const;
  // Ends the animation early or at its end; a second call does nothing.
  void stopAnimation();

 private:
  void onFrame();
  void runBlocking();
  double progressAt(double seconds) const;

  double duration_;
  Curve curve_;
  UpdateValue update_;
  StopAnimation stop_;
  BlockingMode blockingMode_ = BlockingMode::nonblocking;
  MonotonicClock clock_;
  FrameSleep sleep_;
  float progress_ = 0.0f;
  bool running_ = false;
  QTimer timer_;
  QElapsedTimer elapsed_;
};
