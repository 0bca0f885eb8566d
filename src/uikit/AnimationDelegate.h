#pragma once

struct BasicAnimation;

// Told when an animation that a layer holds reaches its end. An animation
// taken off its layer before its end reports nothing.
class AnimationDelegate {
 public:
  virtual ~AnimationDelegate() = default;
  // `animation` is the very object the layer holds (compare addresses with
  // AnimationLayer::animationForKey to find its key).
  virtual void animationDidFinish(const BasicAnimation& animation) = 0;
};
