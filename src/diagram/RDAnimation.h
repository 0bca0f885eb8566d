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
class RDAnimation : public std::enable_shared_from_this<RDAnimation> {
 public:
  // The design's curve numbers.
  enum class Curve : int { easeInOut = 0, easeIn = 1, easeOut = 2, linear = 3 };
  using UpdateValue = std::function<void(float value)>;
  using StopAnimation = std::function<void()>;

  static std::shared_ptr<RDAnimation> initWithDuration(double seconds, Curve curve, UpdateValue update,
                                                       StopAnimation stop);
  RDAnimation(double seconds, Curve curve, UpdateValue update, StopAnimation stop);
  RDAnimation(const RDAnimation&) = delete;
  RDAnimation& operator=(const RDAnimation&) = delete;

  // Starts the frames (about 60 a second) from progress 0.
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

  double duration_;
  Curve curve_;
  UpdateValue update_;
  StopAnimation stop_;
  float progress_ = 0.0f;
  bool running_ = false;
  QTimer timer_;
  QElapsedTimer elapsed_;
};
