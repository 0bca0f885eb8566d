#include "diagram/RadialController.h"
#include "scan/RecoveryResultObject.h"

// The tree's changes after file operations, and the one-second animation
// that shows them.

bool RadialController::updateAllAfterRemovingFiles(const QList<QByteArray>& paths) {
  (void)paths;
  return false;
}

bool RadialController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                   const QByteArray& destinationFolder) {
  (void)items;
  (void)destinationFolder;
  return false;
}

void RadialController::startCutAnimation() { setNeedsDisplayRadialViewandSelection(); }

void RadialController::updateCutAnimationValue(float value) { (void)value; }

void RadialController::stopCutAnimation() {}

void RadialController::purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result) {
  recoveryResultObject_ = std::move(result);
  startCutAnimation();
}
