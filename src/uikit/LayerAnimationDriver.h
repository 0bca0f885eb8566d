#pragma once

#include "uikit/AnimationLayer.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class AnimationClock;

// Holds a view's tree of layers and keeps it moving: while any animation of
// the tree has not reached its end, one timer ticks about sixty times a
// second; each tick reports the animations that have ended and asks the view
// to redraw. The timer stops when nothing is left to report.
class LayerAnimationDriver : public QObject, private LayerHost {
  Q_OBJECT

 public:
  LayerAnimationDriver(AnimationClock& clock, std::function<void()> redraw, QObject* parent = nullptr);
  ~LayerAnimationDriver() override;

  AnimationClock& clock() const { return clock_; }
  double now() const;

  const std::shared_ptr<AnimationLayer>& rootLayer() const { return root_; }
  // The layer before leaves with its animations, which report nothing more.
  void setRootLayer(std::shared_ptr<AnimationLayer> root);

  // Whether the timer runs.
  bool isRunning() const { return timer_.isActive(); }
  // One step at the clock's time: what the timer does on each tick.
  void tick();

 private:
  double currentTime() const override;
  void layerAnimationsChanged() override;

  AnimationClock& clock_;
  std::function<void()> redraw_;
  std::shared_ptr<AnimationLayer> root_;
  QTimer timer_;
};
