#include "uikit/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace {

// One coordinate of the curve at parameter s, its ends fixed at 0 and 1.
double bezierCoordinate(double s, double c1, double c2) {
  const double t = 1 - s;
  return 3 * t * t * s * c1 + 3 * t * s * s * c2 + s * s * s;
}

double bezierSlope(double s, double c1, double c2) {
  const double t = 1 - s;
  return 3 * t * t * c1 + 6 * t * s * (c2 - c1) + 3 * s * s * (1 - c2);
}

}  // namespace

TimingFunction::TimingFunction(double x1, double y1, double x2, double y2)
    : x1_(std::clamp(x1, 0.0, 1.0)), y1_(y1), x2_(std::clamp(x2, 0.0, 1.0)), y2_(y2) {}

TimingFunction TimingFunction::linear() {
  return TimingFunction(0, 0, 1, 1);
}

TimingFunction TimingFunction::easeInEaseOut() {
  return TimingFunction(0.42, 0, 0.58, 1);
}

double TimingFunction::valueAt(double progress) const {
  const double x = std::clamp(progress, 0.0, 1.0);
  if (x == 0 || x == 1) return x;
  // Find the curve parameter whose x is `x`: Newton's steps, falling back to
  // halving where the slope is too flat. x(s) rises monotonically because
  // both control points lie within 0...1 horizontally.
  double s = x;
  for (int step = 0; step < 8; ++step) {
    const double error = bezierCoordinate(s, x1_, x2_) - x;
    if (std::abs(error) < 1e-9) return bezierCoordinate(s, y1_, y2_);
    const double slope = bezierSlope(s, x1_, x2_);
    if (std::abs(slope) < 1e-6) break;
    s = std::clamp(s - error / slope, 0.0, 1.0);
  }
  double low = 0, high = 1;
  s = x;
  for (int step = 0; step < 60; ++step) {
    const double current = bezierCoordinate(s, x1_, x2_);
    if (std::abs(current - x) < 1e-9) break;
    (current < x ? low : high) = s;
    s = (low + high) / 2;
  }
  return bezierCoordinate(s, y1_, y2_);
}
