#pragma once

// How an animation's progress (0 to 1 of its duration) maps onto its value
// (0 to 1 of the way from its start to its target): a cubic Bézier curve
// from (0, 0) to (1, 1) through two control points.
class TimingFunction {
 public:
  TimingFunction(double x1, double y1, double x2, double y2);

  static TimingFunction linear();
  // Control points (0.42, 0) and (0.58, 1).
  static TimingFunction easeInEaseOut();

  // The eased value at `progress`, which is clamped to 0...1.
  double valueAt(double progress) const;

 private:
  double x1_, y1_, x2_, y2_;
};
