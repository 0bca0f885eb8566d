#include "uikit/BasicAnimation.h"

#include <cmath>

namespace {

double playLength(const BasicAnimation& animation) {
  return animation.autoreverses ? 2 * animation.duration : animation.duration;
}

}  // namespace

double BasicAnimation::endTime() const {
  // A zero-length animation ends at once, however often it repeats
  // (0 × infinity would give no time at all).
  if (duration <= 0) return beginTime;
  return beginTime + playLength(*this) * repeatCount;
}

double BasicAnimation::progressAt(double time) const {
  if (duration <= 0) return 1;
  if (time >= endTime()) {
    // Where the last play stopped: at the start for a play that came back,
    // part of the way for a fractional repeat count.
    const double last = playLength(*this) * repeatCount;
    const double phase = last - playLength(*this) * std::floor(repeatCount);
    if (phase <= 0) return autoreverses ? 0 : 1;
    return phase <= duration ? phase / duration : (2 * duration - phase) / duration;
  }
  const double phase = std::fmod(time - beginTime, playLength(*this));
  return phase <= duration ? phase / duration : (2 * duration - phase) / duration;
}
