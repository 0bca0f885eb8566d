/*
 * Paints the driver's layer tree at the driver's current time. Each driver report runs the owner's
 * frame callback before a repaint is requested, and each resize reaches the owner after QWidget
 * has handled it.
 */
#include "selected/RemoveAnimationContainerView.h"

#include "uikit/AnimationLayer.h"
#include "uikit/LayerAnimationDriver.h"
#include "uikit/LayerPainter.h"

#include <QPainter>

RemoveAnimationContainerView::RemoveAnimationContainerView(AnimationClock& clock, QWidget* parent)
    : QWidget(parent), driver_(std::make_unique<LayerAnimationDriver>(clock, [this] {
        if (onFrame_) onFrame_();
        update();
      })) {
  // An empty root from the start, because rootLayer() dereferences the driver's root and a paint
  // may come before the owner sets a tree.
  driver_->setRootLayer(std::make_shared<AnimationLayer>());
}

RemoveAnimationContainerView::~RemoveAnimationContainerView() {
  // The driver's last report must not reach an owner that has gone.
  onFrame_ = nullptr;
}

const AnimationLayer& RemoveAnimationContainerView::rootLayer() const {
  return *driver_->rootLayer();
}

void RemoveAnimationContainerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  LayerPainter::paint(painter, rootLayer(), driver_->now());
}

void RemoveAnimationContainerView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize_) onResize_();
}
