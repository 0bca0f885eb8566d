/*
 * Drives a layer tree from a timer that runs only while animations are pending. The driver is the
 * root layer's host: it supplies the time, and layerAnimationsChanged starts the timer, which tick
 * stops again.
 */
#include "uikit/LayerAnimationDriver.h"

#include "uikit/AnimationClock.h"

namespace {

constexpr int kFrameIntervalMs = 16;

}  // namespace

LayerAnimationDriver::LayerAnimationDriver(AnimationClock& clock, std::function<void()> redraw, QObject* parent)
    : QObject(parent), clock_(clock), redraw_(std::move(redraw)) {
  timer_.setInterval(kFrameIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &LayerAnimationDriver::tick);
}

LayerAnimationDriver::~LayerAnimationDriver() {
  // The layer may outlive the driver, so its pointer back is cleared.
  if (root_) root_->setHost(nullptr);
}

double LayerAnimationDriver::now() const {
  return clock_.now();
}

void LayerAnimationDriver::setRootLayer(std::shared_ptr<AnimationLayer> root) {
  if (root_) {
    root_->setHost(nullptr);
    root_->removeAnimationsOfTree();
  }
  root_ = std::move(root);
  if (root_) root_->setHost(this);
  // The new tree may arrive with animations already pending, so the timer is considered at once.
  layerAnimationsChanged();
  if (redraw_) redraw_();
}

void LayerAnimationDriver::tick() {
  // Reports may replace the root; finish this step on the tree it began with.
  const std::shared_ptr<AnimationLayer> root = root_;
  if (root) root->reportFinishedAnimations(now());
  if (redraw_) redraw_();
  // This looks at the present root, since a report may have replaced the one the step began with.
  if (!root_ || !root_->hasPendingAnimations()) timer_.stop();
}

double LayerAnimationDriver::currentTime() const {
  return now();
}

void LayerAnimationDriver::layerAnimationsChanged() {
  // Starting an active QTimer restarts its interval, so frequent changes would keep putting the
  // next tick off.
  if (root_ && root_->hasPendingAnimations() && !timer_.isActive()) timer_.start();
}
