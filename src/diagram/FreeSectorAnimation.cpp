/*
 * Switches the free-space sector of the diagram on and off and animates the change. The toggle
 * stores the new choice in the root and starts the controller's animation, whose steps recompute
 * the used share of the turn and the size a full turn stands for; the stop handler then
 * reinitialises the root parameters.
 */
#include "diagram/FreeSectorAnimation.h"

#include "diagram/RDAnimation.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"

void FreeSectorAnimation::followRoot(const DiagramRoot& root) {
  drawFreeSector_ = root->getUseFreeSector();
  fullRatio_ = drawFreeSector_ ? root->getFullRatio() : 1.0;
}

void FreeSectorAnimation::clear() {
  drawFreeSector_ = false;
  fullRatio_ = 1.0;
}

void FreeSectorAnimation::setDrawFreeSector() {
  const DiagramRoot& root = diagram_.root_;
  if (!root) return;
  drawFreeSector_ = !drawFreeSector_;
  root->setUseFreeSector(drawFreeSector_);
  diagram_.pointedSector_->cleanSector();
  diagram_.recacSelItemsParameters();
  diagram_.hidePanel();
  diagram_.startRDAnimation(&RadialController::updateFreeSectorAnimationValue,
                            &RadialController::stopFreeSectorAnimation);
  diagram_.animation_->startAnimation();
}

// Switching on runs the ratio from 1 to full, switching off from full to 1. With full 0.5 and
// value 0.5 it is 0.75 either way, and an occupied size of 300 makes the full turn 400.
void FreeSectorAnimation::updateFreeSectorAnimationValue(float value) {
  const DiagramRoot& root = diagram_.root_;
  if (!root) return;
  const double full = root->getFullRatio();
  const double ratio = drawFreeSector_ ? full + (1.0 - value) * (1.0 - full) : full + value * (1.0 - full);
  fullRatio_ = ratio;
  if (ratio > 0.0) diagram_.totalSize_ = static_cast<int64_t>(static_cast<double>(root->getOccSize()) / ratio);
  repointAfterFreeSectorStep();
}

void FreeSectorAnimation::stopFreeSectorAnimation() {
  if (const DiagramRoot& root = diagram_.root_) root->setUseFreeSector(drawFreeSector_);
  diagram_.ReinitRootParams();
  repointAfterFreeSectorStep();
  diagram_.animation_.reset();
}

// Sectors move under a resting pointer, so the pointed one is looked up again before redrawing.
void FreeSectorAnimation::repointAfterFreeSectorStep() {
  RadialView* view = diagram_.view();
  if (const std::optional<QPointF> pointer = diagram_.pointerLocationInView()) {
    QRectF changed;
    if (diagram_.OperateMouseMoveByPoint(*pointer, &changed) && view) view->setNeedsDisplaySelection(changed);
  }
  diagram_.setNeedsDisplayRadialViewandSelection();
  if (view) view->displayIfNeeded();
}
