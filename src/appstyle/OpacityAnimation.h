#pragma once

#include "uikit/BasicAnimation.h"

#include <QString>
#include <optional>

class AnimationLayer;

// The animations of the pre-timed scenes: eased in and out, holding their
// target after the end for as long as they stay on their layer.

// An animation of "opacity" to `toValue`, beginning `delay` seconds after
// `layer`'s current time and starting from what the animated layer shows
// then.
BasicAnimation makeOpacityAnimation(const AnimationLayer& layer, double duration, double delay, double toValue);

// The same for any key path, from `fromValue` (or, without one, from what
// the layer shows then), beginning at `beginTime` on the layers' clock.
BasicAnimation makeHeldAnimation(const QString& keyPath, std::optional<double> fromValue, double toValue,
                                 double beginTime, double duration);
