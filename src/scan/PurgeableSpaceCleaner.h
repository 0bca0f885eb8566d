#pragma once

#include <QByteArray>
#include <memory>

#include "scan/DiskSpaceRecoveryOperationListener.h"

class FileSystemItem;
class PurgeableSpaceAlerts;
class PurgeableSpaceCleanerListener;
class SpecialSystemItem;

// Keeps the purgeable entries of the scanned volumes up to date and starts
// and follows freeing runs for the entry the user chose. One per diagram;
// the diagram controller is its listener. Main thread, except where noted.
class PurgeableSpaceCleaner : public DiskSpaceRecoveryOperationListener,
                              public std::enable_shared_from_this<PurgeableSpaceCleaner> {
 public:
  PurgeableSpaceCleaner();
  ~PurgeableSpaceCleaner() override;
  PurgeableSpaceCleaner(const PurgeableSpaceCleaner&) = delete;
  PurgeableSpaceCleaner& operator=(const PurgeableSpaceCleaner&) = delete;

  void setListener(std::weak_ptr<PurgeableSpaceCleanerListener> listener);
  // The alerts of the window runs are shown on; without them a freeing
  // request does nothing.
  void setWindow(std::shared_ptr<PurgeableSpaceAlerts> window);
  const std::shared_ptr<PurgeableSpaceAlerts>& window() const;

  // The application became active (starts the refresh timer) or resigned.
  void didBecomeActive();
  void didResignActive();
  // Remembers the volume the item's tree belongs to.
  void startObserveFor(FileSystemItem* item);
  // Measures the volume of the item's tree again.
  void updateValueFor(FileSystemItem* item);
  // Starts freeing the purgeable space of the entry.
  void freeUpPurgeableSpace(SpecialSystemItem* item);
  // False, with the refusal alert, while a run is under way.
  bool validateOnCanPerformWithAction(int action);
  bool isProcessing() const;
  // True when a copy, move or removal has just ended.
  static bool needUpdatePurgeableSpaceWithOldState(int oldState, int newState);

  void diskSpaceRecoveryDidStart() override;
  void diskSpaceRecoveryDidFreeSpace(int64_t remaining, std::function<void()> completion) override;
  void diskSpaceRecoveryDidEnd() override;

 private:
  std::weak_ptr<PurgeableSpaceCleanerListener> listener_;
  std::shared_ptr<PurgeableSpaceAlerts> window_;
};
