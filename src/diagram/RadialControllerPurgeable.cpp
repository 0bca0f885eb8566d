/*
 * Creates the purgeable-space cleaner and shares it with the Selected list; the window and each
 * root reach it only once it exists, and are skipped before that.
 */
#include "diagram/RadialController.h"

#include "diagram/DiagramCollection.h"
#include "diagram/PSCleanerAlertsManager.h"
#include "diagram/RadialView.h"
#include "scan/PurgeableSpaceCleaner.h"

// The diagram's purgeable-space cleaner: made at wake, told of every root.

void RadialController::setUpPurgeableSpaceCleaner() {
  purgeableSC_ = std::make_shared<PurgeableSpaceCleaner>();
  purgeableSC_->setListener(weak_from_this());
  if (auto list = collection()) list->setPsCleaner(purgeableSC_);
}

void RadialController::givePurgeableSpaceCleanerItsWindow() {
  if (!purgeableSC_) return;
  QWidget* window = view_ ? view_->window() : nullptr;
  // The callback must not hold the controller strongly: the controller owns the cleaner, so the
  // two could keep each other alive. Once the controller or its list is gone, the title is empty.
  const std::weak_ptr<RadialController> weak = weak_from_this();
  purgeableSC_->setWindow(std::make_shared<PSCleanerAlertsManager>(window, [weak](int action) {
    const auto controller = weak.lock();
    const auto list = controller ? controller->collection() : nullptr;
    return list ? list->actionButtonTitle(action) : QString();
  }));
}

void RadialController::startObservingPurgeableSpaceOf(VolumeFolderProtocol* root) {
  if (purgeableSC_ && root) purgeableSC_->startObserveFor(root->getTopParent());
}
