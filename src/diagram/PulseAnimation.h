#pragma once

#include <QRectF>
#include <functional>

// The breathing pulse over a diagram being scanned, as values of time: a
// glow image that fades in and out once a second while it grows from three
// quarters to full size once a second, and a circle outline whose fade runs
// three quarters of a cycle ahead of the glow's. All repeat forever.
class PulseAnimation {
 public:
  // Seconds on a monotonic scale.
  using Clock = std::function<double()>;

  explicit PulseAnimation(Clock clock);

  void start();
  void stop();
  bool isRunning() const { return running_; }

  double glowOpacity() const;
  double glowScale() const;
  double outlineOpacity() const;

  // Both pulse layers fill the largest square centred in the bounds.
  static QRectF layerFrame(const QRectF& bounds);
  // The timing curve through (0, 0), (x1, y1), (x2, y2) and (1, 1), at
  // progress x.
  static double cubicBezier(double x1, double y1, double x2, double y2, double x);

 private:
  double elapsed() const;
  // A half-second fade that plays forward and back once a second.
  static double autoReversed(double seconds);

  Clock clock_;
  double startedAt_ = 0.0;
  bool running_ = false;
};
