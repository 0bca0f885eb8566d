/*
 * Turns the time since start() into an opacity, a scale and a layer frame for a repeating pulse.
 * No frame state is kept: each getter reads the clock afresh, wraps the time to its cycle and
 * bends it with a Bézier curve. While stopped, the getters return fixed resting values.
 */
#include "diagram/PulseAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kGrowSeconds = 1.0;
constexpr double kOutlineOffsetSeconds = 0.75;

double fadeCurve(double x) { return PulseAnimation::cubicBezier(0.38314956, 0.0, 0.62795144, 1.0, x); }
double growCurve(double x) { return PulseAnimation::cubicBezier(0.314955, 1.0, 0.795145, 1.0, x); }

}  // namespace

PulseAnimation::PulseAnimation(Clock clock) : clock_(std::move(clock)) {}

void PulseAnimation::start() {
  startedAt_ = clock_();
  running_ = true;
}

void PulseAnimation::stop() { running_ = false; }

// The floor at zero keeps the fmod calls below on non-negative input.
double PulseAnimation::elapsed() const { return running_ ? std::max(0.0, clock_() - startedAt_) : 0.0; }

double PulseAnimation::autoReversed(double seconds) {
  const double phase = std::fmod(seconds, 2.0 * kFadeSeconds);
  // Folds the second half of the cycle back: 0.75 s gives (1.0 - 0.75) / 0.5 = 0.5, the same as
  // 0.25 s.
  const double local = phase < kFadeSeconds ? phase / kFadeSeconds : (2.0 * kFadeSeconds - phase) / kFadeSeconds;
  return fadeCurve(local);
}

double PulseAnimation::glowOpacity() const {
  if (!running_) return 0.0;
  return 0.9 * autoReversed(elapsed());
}

double PulseAnimation::glowScale() const {
  if (!running_) return 1.0;
  const double phase = std::fmod(elapsed(), kGrowSeconds) / kGrowSeconds;
  // The scale drops from 1.0 back to 0.75 at each whole second, where glowOpacity() is 0, so the
  // jump does not show.
  return 0.75 + 0.25 * growCurve(phase);
}

double PulseAnimation::outlineOpacity() const {
  if (!running_) return 0.0;
  return 0.1 + 0.9 * autoReversed(elapsed() + kOutlineOffsetSeconds);
}

QRectF PulseAnimation::layerFrame(const QRectF& bounds) {
  if (bounds.width() == bounds.height()) return QRectF(0.0, 0.0, bounds.width(), bounds.height());
  const double side = std::min(bounds.width(), bounds.height());
  // Relative to the bounds' own corner: 200 by 100 gives a square of 100 at (50, 0).
  return QRectF((bounds.width() - side) / 2.0, (bounds.height() - side) / 2.0, side, side);
}

double PulseAnimation::cubicBezier(double x1, double y1, double x2, double y2, double x) {
  x = std::clamp(x, 0.0, 1.0);
  const auto coordinate = [](double p1, double p2, double s) {
    const double r = 1.0 - s;
    return 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s;
  };
  // x grows with s on [0, 1] for control points inside the unit square.
  double low = 0.0, high = 1.0;
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2.0;
    (coordinate(x1, x2, middle) < x ? low : high) = middle;
  }
  return coordinate(y1, y2, (low + high) / 2.0);
}
