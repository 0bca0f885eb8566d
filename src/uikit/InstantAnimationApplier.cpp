/*
 * Plays a stored set of keyed animations onto a layer from a moment part way through. The
 * overloads of apply that take no explicit time read one from a layer and end in the two-number
 * overload, which does the work. That one sorts the animations by end time, writes values for
 * those already over or under way, and hands the others to the layer with shifted begin times.
 */
#include "uikit/InstantAnimationApplier.h"

#include "uikit/AnimationLayer.h"

#include <algorithm>
#include <vector>

std::shared_ptr<InstantAnimationApplier> InstantAnimationApplier::create(const std::shared_ptr<AnimationLayer>& layer) {
  // The constructor is protected, so objects come from here already owned by a shared_ptr, which
  // shared_from_this() in apply needs.
  return std::shared_ptr<InstantAnimationApplier>(new InstantAnimationApplier(layer));
}

InstantAnimationApplier::InstantAnimationApplier(const std::shared_ptr<AnimationLayer>& layer) : layer_(layer) {}

InstantAnimationApplier::~InstantAnimationApplier() = default;

void InstantAnimationApplier::setAnimation(const BasicAnimation& animation, const QString& key) {
  animations_.insert_or_assign(key, animation);
}

void InstantAnimationApplier::apply(double timeOffset) {
  // The two-number overload is virtual, so a subclass's override runs from here too.
  if (const auto layer = layer_.lock()) apply(timeOffset, layer->currentTime());
}

void InstantAnimationApplier::apply(double timeOffset, const AnimationLayer& relativeTo) {
  apply(timeOffset, relativeTo.currentTime());
}

void InstantAnimationApplier::apply(double timeOffset, double currentTime) {
  const std::shared_ptr<AnimationLayer> layer = layer_.lock();
  // With the layer gone, the stored begin times stay unshifted as well.
  if (!layer) return;
  // Earliest end first, so that a later animation of the same value has the
  // last word on the layer.
  std::vector<QString> keys;
  for (const auto& [key, animation] : animations_) keys.push_back(key);
  // Keys start in map order and the sort is stable, so animations with equal end times keep the
  // order of their keys.
  std::stable_sort(keys.begin(), keys.end(), [this](const QString& a, const QString& b) {
    return animations_.at(a).endTime() < animations_.at(b).endTime();
  });
  for (const QString& key : keys) {
    BasicAnimation& animation = animations_.at(key);
    if (animation.keyPath.isEmpty()) continue;
    const double begin = animation.beginTime;
    const double duration = animation.duration;
    if (begin + duration < timeOffset + currentTime) layer->setValue(animation.keyPath, animation.toValue);
    if (duration + begin < timeOffset) {
      layer->setValue(animation.keyPath, animation.toValue);
      continue;
    }
    if (begin < timeOffset) {
      // The moment falls inside: start from the share already covered.
      const double current = layer->value(animation.keyPath);
      // Here begin < timeOffset <= begin + duration, so duration is above 0 and the division is
      // defined. With begin 1, duration 4, offset 2, a current value of 0 and a target of 8, the
      // layer gets 0 + 1 * (8 / 4) = 2.
      layer->setValue(animation.keyPath, current + (timeOffset - begin) * ((animation.toValue - current) / duration));
    }
    animation.beginTime = begin - timeOffset;
    // The delegate is set on a copy, so the stored animation keeps its own.
    BasicAnimation added = animation;
    added.delegate = shared_from_this();
    layer->addAnimation(added, key);
  }
}
