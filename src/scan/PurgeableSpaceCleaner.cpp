#include "scan/PurgeableSpaceCleaner.h"

#include "scan/PurgeableSpaceAlerts.h"
#include "scan/PurgeableSpaceCleanerListener.h"

PurgeableSpaceCleaner::PurgeableSpaceCleaner() = default;
PurgeableSpaceCleaner::~PurgeableSpaceCleaner() = default;

void PurgeableSpaceCleaner::setListener(std::weak_ptr<PurgeableSpaceCleanerListener> listener) {
  listener_ = std::move(listener);
}
void PurgeableSpaceCleaner::setWindow(std::shared_ptr<PurgeableSpaceAlerts> window) { window_ = std::move(window); }
const std::shared_ptr<PurgeableSpaceAlerts>& PurgeableSpaceCleaner::window() const { return window_; }
void PurgeableSpaceCleaner::didBecomeActive() {}
void PurgeableSpaceCleaner::didResignActive() {}
void PurgeableSpaceCleaner::startObserveFor(FileSystemItem*) {}
void PurgeableSpaceCleaner::updateValueFor(FileSystemItem*) {}
void PurgeableSpaceCleaner::freeUpPurgeableSpace(SpecialSystemItem*) {}
bool PurgeableSpaceCleaner::validateOnCanPerformWithAction(int) { return true; }
bool PurgeableSpaceCleaner::isProcessing() const { return false; }
bool PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(int oldState, int newState) {
  return newState == 0 && (oldState == 1 || oldState == 2 || oldState == 3);
}
void PurgeableSpaceCleaner::diskSpaceRecoveryDidStart() {}
void PurgeableSpaceCleaner::diskSpaceRecoveryDidFreeSpace(int64_t, std::function<void()> completion) {
  if (completion) completion();
}
void PurgeableSpaceCleaner::diskSpaceRecoveryDidEnd() {}
