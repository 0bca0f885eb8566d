#pragma once

#include "uikit/AnimationDelegate.h"
#include "uikit/BasicAnimation.h"

#include <QString>
#include <map>
#include <memory>

class AnimationLayer;

// A set of keyed animations for one layer, applied all at once as if some
// time had already passed: the layer jumps into the middle of the sequence.
// Animations that lie wholly before that moment only leave their targets on
// the layer; one the moment falls into starts from where it would be. It
// holds its layer weakly.
class InstantAnimationApplier : public AnimationDelegate,
                                public std::enable_shared_from_this<InstantAnimationApplier> {
 public:
  static std::shared_ptr<InstantAnimationApplier> create(const std::shared_ptr<AnimationLayer>& layer);
  ~InstantAnimationApplier() override;

  std::shared_ptr<AnimationLayer> layer() const { return layer_.lock(); }
  const std::map<QString, BasicAnimation>& animations() const { return animations_; }
  void setAnimations(std::map<QString, BasicAnimation> animations) { animations_ = std::move(animations); }
  // Replaces an animation stored under `key`.
  void setAnimation(const BasicAnimation& animation, const QString& key);

  // Applies every stored animation as if `timeOffset` seconds had passed
  // since `currentTime`; each stored animation's begin time moves `timeOffset`
  // earlier for good.
  virtual void apply(double timeOffset, double currentTime);
  // At the current time of the applier's own layer.
  void apply(double timeOffset);
  // At the current time of `relativeTo`.
  void apply(double timeOffset, const AnimationLayer& relativeTo);

  void animationDidFinish(const BasicAnimation&) override {}

 protected:
  explicit InstantAnimationApplier(const std::shared_ptr<AnimationLayer>& layer);

 private:
  std::weak_ptr<AnimationLayer> layer_;
  std::map<QString, BasicAnimation> animations_;
};
