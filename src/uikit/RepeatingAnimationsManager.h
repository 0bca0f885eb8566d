#pragma once

#include "uikit/AnimationDelegate.h"
#include "uikit/BasicAnimation.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AnimationLayer;

// Plays a list of base animations on one layer over and over: run n of base
// animation i is a copy begun n intervals after the base, held under the key
// "i-n". Each run that reaches its end adds the next run of its base and
// takes off the run before it, so the finished run keeps a forward-filled
// value until the next one begins. Removing the runs ends the chain: a run
// taken off early reports nothing. The runs keep the manager alive; it
// holds its layer weakly (a layer that is gone ends the chain too).
class RepeatingAnimationsManager : public AnimationDelegate,
                                   public std::enable_shared_from_this<RepeatingAnimationsManager> {
 public:
  // Told of every finished run: its base index and the number of bases.
  using FinishedCallback = std::function<void(int index, int count)>;

  static std::shared_ptr<RepeatingAnimationsManager> create(const std::shared_ptr<AnimationLayer>& layer,
                                                            double repeatingInterval);

  std::shared_ptr<AnimationLayer> layer() const { return layer_.lock(); }
  double repeatingInterval() const { return repeatingInterval_; }
  const FinishedCallback& onFinishedAnimation() const { return onFinishedAnimation_; }
  void setOnFinishedAnimation(FinishedCallback callback) { onFinishedAnimation_ = std::move(callback); }
  // Their begin times are layer times (the layer's current time plus an
  // offset, as the caller sets them).
  const std::vector<BasicAnimation>& baseAnimations() const { return baseAnimations_; }
  void setBaseAnimations(std::vector<BasicAnimation> animations) { baseAnimations_ = std::move(animations); }
  void addBaseAnimation(const BasicAnimation& animation) { baseAnimations_.push_back(animation); }

  // Puts run 0 of every base animation on the layer.
  void start();
  // Moves every base animation `shift` seconds earlier for good, then
  // starts.
  void start(double shift);
  // Puts run `repetition` of base `index` on the layer, its base first moved
  // `shift` seconds earlier for good when given; nothing for an index past
  // the bases.
  void addRepetition(int index, int repetition, std::optional<double> shift = std::nullopt);

  void animationDidFinish(const BasicAnimation& animation) override;

  static QString repetitionKey(int index, int repetition);

 private:
  RepeatingAnimationsManager(const std::shared_ptr<AnimationLayer>& layer, double repeatingInterval);

  std::weak_ptr<AnimationLayer> layer_;
  double repeatingInterval_;
  FinishedCallback onFinishedAnimation_;
  std::vector<BasicAnimation> baseAnimations_;
};
