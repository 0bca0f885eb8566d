#pragma once

#include "uikit/BasicAnimation.h"

// A linear animation of one value, reported to nobody, removed on
// completion: tests change what they need on top.
inline BasicAnimation layerTestAnimation(const QString& keyPath, std::optional<double> from, double to,
                                         double begin, double duration) {
  BasicAnimation animation;
  animation.keyPath = keyPath;
  animation.fromValue = from;
  animation.toValue = to;
  animation.beginTime = begin;
  animation.duration = duration;
  return animation;
}
