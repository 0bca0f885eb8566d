/*
 * Makes the purgeable-space cleaner, hands it to the collection and the alerts manager, and passes
 * its state on to the label. setUpPurgeableSpaceCleaner comes first; until then the window and
 * observing calls do nothing.
 */
#include "diagram/PurgeableCleanerLink.h"

#include "diagram/DiagramCollection.h"
#include "diagram/FlashingStateLabel.h"
#include "diagram/PSCleanerAlertsManager.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "scan/PurgeableSpaceCleaner.h"
#include "scan/VolumeSystemItem.h"

void PurgeableCleanerLink::setUpPurgeableSpaceCleaner() {
  purgeableSC_ = std::make_shared<PurgeableSpaceCleaner>();
  // weak_from_this() is empty unless a shared pointer already owns the controller, so this cannot
  // run from its constructor.
  purgeableSC_->setListener(diagram_.weak_from_this());
  if (auto list = diagram_.collection()) list->setPsCleaner(purgeableSC_);
}

void PurgeableCleanerLink::givePurgeableSpaceCleanerItsWindow() {
  if (!purgeableSC_) return;
  RadialView* view = diagram_.view();
  QWidget* window = view ? view->window() : nullptr;
  const std::weak_ptr<RadialController> weak = diagram_.weak_from_this();
  // The title callback holds the controller weakly and gives an empty string once it is gone.
  purgeableSC_->setWindow(std::make_shared<PSCleanerAlertsManager>(window, [weak](int action) {
    const auto controller = weak.lock();
    const auto list = controller ? controller->collection() : nullptr;
    return list ? list->actionButtonTitle(action) : QString();
  }));
}

void PurgeableCleanerLink::startObservingPurgeableSpaceOf(VolumeFolderProtocol* root) {
  if (purgeableSC_ && root) purgeableSC_->startObserveFor(root->getTopParent());
}

SpecialSystemItem* PurgeableCleanerLink::purgeableSpaceCleanerRequestItemForSelectedVolume() const {
  FolderSystemItem* node = diagram_.diagramRoot().folder();
  if (!node || !node->isVol()) return nullptr;
  // The isVol() test above is what permits this cast.
  return static_cast<VolumeSystemItem*>(node)->purgeableSpaceItem();
}

void PurgeableCleanerLink::purgeableSpaceCleanerStateChanged(bool running) {
  if (auto label = label_.lock()) label->setHidden(!running);
  // Stopping goes through the same path as an operation ending, so it too can refresh the volume's
  // value.
  if (!running) configureFreeingUpPurgeableSpaceLabelWith(0);
}

void PurgeableCleanerLink::configureFreeingUpPurgeableSpaceLabelWith(int state) {
  const auto label = label_.lock();
  // Read before the new state is stored, since the check below needs both ends of the change;
  // without a label, operationState_ stands in for it.
  const int previous = label ? label->currentState() : operationState_;
  operationState_ = state;
  if (label) label->configureWith(state);
  // A copy, move or removal that just ended may have changed the purgeable
  // space of the root's volume.
  FolderSystemItem* node = diagram_.diagramRoot().folder();
  if (purgeableSC_ && node && PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(previous, state)) {
    purgeableSC_->updateValueFor(node);
  }
}
