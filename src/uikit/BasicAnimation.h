#pragma once

#include "uikit/TimingFunction.h"

#include <QString>
#include <memory>
#include <optional>

class AnimationDelegate;

// One value of a layer going from a start to a target over a span of time.
// Times are the layer's clock times in seconds (AnimationClock).
struct BasicAnimation {
  // The layer value it drives ("position.x", "opacity"); an animation
  // without one drives nothing.
  QString keyPath;
  // Without a start value the animation starts from the value the layer
  // presents at that moment, under the animations added before it.
  std::optional<double> fromValue;
  double toValue = 0;
  double beginTime = 0;
  double duration = 0.25;
  // Keeps the target presented after the end, for as long as the animation
  // stays on its layer.
  bool fillsForwards = false;
  // Leaves its layer once its end has been reported.
  bool removedOnCompletion = true;
  TimingFunction timing = TimingFunction::linear();
  // How many times the animation plays (fractions allowed; infinity for
  // ever). Each play runs forward and, when `autoreverses`, back again, so
  // an auto-reversing play lasts twice the duration.
  double repeatCount = 1;
  bool autoreverses = false;
  // Kept alive by the animation, as the animation's owner expects.
  std::shared_ptr<AnimationDelegate> delegate;

  double endTime() const;
  // The progress (0 to 1, before timing) at `time`, which lies between the
  // begin and the end: the repetitions and the way back taken into account.
  double progressAt(double time) const;
};
