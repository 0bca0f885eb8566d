#pragma once

#include "uikit/InstantAnimationApplier.h"
#include "uikit/RepeatingAnimationsManager.h"

// An instant applier whose apply step also starts a repeating set of
// animations on the same layer, shifted by the same time offset.
class InstantAnimationApplierWithRepetition : public InstantAnimationApplier {
 public:
  static std::shared_ptr<InstantAnimationApplierWithRepetition> create(const std::shared_ptr<AnimationLayer>& layer,
                                                                       double repeatingInterval);

  const std::shared_ptr<RepeatingAnimationsManager>& repeatingAnimationsManager() const { return manager_; }
  void addRepeatingAnimation(const BasicAnimation& animation) { manager_->addBaseAnimation(animation); }

  using InstantAnimationApplier::apply;
  void apply(double timeOffset, double currentTime) override;

 private:
  InstantAnimationApplierWithRepetition(const std::shared_ptr<AnimationLayer>& layer, double repeatingInterval);

  std::shared_ptr<RepeatingAnimationsManager> manager_;
};
