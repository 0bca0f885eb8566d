/*
 * Extends the instant applier so that one apply call plays the one-off animations and then starts
 * the repeating ones. The repeating set lives in a manager created with the same layer.
 */
#include "uikit/InstantAnimationApplierWithRepetition.h"

std::shared_ptr<InstantAnimationApplierWithRepetition> InstantAnimationApplierWithRepetition::create(
    const std::shared_ptr<AnimationLayer>& layer, double repeatingInterval) {
  return std::shared_ptr<InstantAnimationApplierWithRepetition>(
      new InstantAnimationApplierWithRepetition(layer, repeatingInterval));
}

InstantAnimationApplierWithRepetition::InstantAnimationApplierWithRepetition(
    const std::shared_ptr<AnimationLayer>& layer, double repeatingInterval)
    : InstantAnimationApplier(layer), manager_(RepeatingAnimationsManager::create(layer, repeatingInterval)) {}

// The base's other overloads reach this one through the virtual call, so they start the repeating
// set too.
void InstantAnimationApplierWithRepetition::apply(double timeOffset, double currentTime) {
  InstantAnimationApplier::apply(timeOffset, currentTime);
  manager_->start(timeOffset);
}
