/*
 * Fills in animation descriptions; neither function adds one to a layer, which is left to the
 * caller.
 */
#include "appstyle/OpacityAnimation.h"

#include "uikit/AnimationLayer.h"

BasicAnimation makeOpacityAnimation(const AnimationLayer& layer, double duration, double delay, double toValue) {
  // The delay becomes a point on the layer's clock: at time 10 a delay of 2 gives a begin time of
  // 12.
  return makeHeldAnimation(QStringLiteral("opacity"), std::nullopt, toValue, layer.currentTime() + delay, duration);
}

BasicAnimation makeHeldAnimation(const QString& keyPath, std::optional<double> fromValue, double toValue,
                                 double beginTime, double duration) {
  BasicAnimation animation;
  animation.keyPath = keyPath;
  animation.fromValue = fromValue;
  animation.toValue = toValue;
  animation.beginTime = beginTime;
  animation.duration = duration;
  // This and the next line work together to hold the target value after the end.
  animation.fillsForwards = true;
  animation.removedOnCompletion = false;
  animation.timing = TimingFunction::easeInEaseOut();
  return animation;
}
