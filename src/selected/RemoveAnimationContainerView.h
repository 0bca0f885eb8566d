#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class AnimationClock;
class AnimationLayer;
class LayerAnimationDriver;

// The view of the result animation: draws its tree of layers (the still
// pictures of the sheet) under its child views, and tells its owner when it
// is resized and whenever the tree has moved on, so that the owner can lay
// out and move the child views on the same clock.
class RemoveAnimationContainerView : public QWidget {
  Q_OBJECT

 public:
  RemoveAnimationContainerView(AnimationClock& clock, QWidget* parent = nullptr);
  ~RemoveAnimationContainerView() override;

  LayerAnimationDriver& layerDriver() const { return *driver_; }
  const AnimationLayer& rootLayer() const;
  void setOnResize(std::function<void()> onResize) { onResize_ = std::move(onResize); }
  void setOnFrame(std::function<void()> onFrame) { onFrame_ = std::move(onFrame); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void()> onResize_;
  std::function<void()> onFrame_;
  std::unique_ptr<LayerAnimationDriver> driver_;
};
