#pragma once

#include <QByteArray>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "runtime/NotificationCenter.h"
#include "scan/DiskSpaceRecoveryOperationListener.h"
#include "scan/PurgeableSpaceEnvironment.h"

class DiskSpaceRecoveryOperation;
class FileSystemItem;
class ItemTree;
class PurgeableSpaceAlerts;
class PurgeableSpaceCleanerListener;
class PurgeableSpaceGetOperation;
class SpecialSystemItem;
class VolumeSystemItem;

// Keeps the purgeable entries of the scanned volumes up to date and starts
// and follows freeing runs for the entry the user chose. One per diagram;
// the diagram controller is its listener. Main thread, except where noted.
//
// The cleaner never keeps a scanned tree alive: it holds each volume through
// a weak reference to its tree, so a volume that was scanned again or went
// away is freed and then skipped.
class PurgeableSpaceCleaner : public DiskSpaceRecoveryOperationListener,
                              public std::enable_shared_from_this<PurgeableSpaceCleaner> {
 public:
  static constexpr const char* kDidBecomeActiveNotification = "NSApplicationDidBecomeActiveNotification";
  static constexpr const char* kDidResignActiveNotification = "NSApplicationDidResignActiveNotification";

  explicit PurgeableSpaceCleaner(PurgeableSpaceEnvironment environment = PurgeableSpaceEnvironment::standard());
  ~PurgeableSpaceCleaner() override;
  PurgeableSpaceCleaner(const PurgeableSpaceCleaner&) = delete;
  PurgeableSpaceCleaner& operator=(const PurgeableSpaceCleaner&) = delete;

  // The message of the refusal of a second run while one is under way.
  static QString notCompletedMessage();

  void setListener(std::weak_ptr<PurgeableSpaceCleanerListener> listener);
  // The alerts of the window runs are shown on; without them a freeing
  // request does nothing.
  void setWindow(std::shared_ptr<PurgeableSpaceAlerts> window);
  const std::shared_ptr<PurgeableSpaceAlerts>& window() const;

  // The application became active (starts the refresh timer) or resigned.
  void didBecomeActive();
  void didResignActive();
  // Queues every remembered volume for measurement, unless measurements are
  // still queued or the last refresh is less than the gap ago.
  void updatePurgeableSpaceForCachedVolumes();
  // Remembers the volume the item's tree belongs to.
  void startObserveFor(FileSystemItem* item);
  // Measures the volume of the item's tree again.
  void updateValueFor(FileSystemItem* item);
  // Starts freeing the purgeable space of the entry.
  void freeUpPurgeableSpace(SpecialSystemItem* item);
  void startRecovery(SpecialSystemItem* item);
  // False, with the refusal alert, while a run is under way.
  bool validateOnCanPerformWithAction(int action);
  bool isProcessing() const;
  // True when a copy, move or removal has just ended.
  static bool needUpdatePurgeableSpaceWithOldState(int oldState, int newState);

  // How many volumes wait for measurement, and the measurement under way.
  size_t stackSize() const { return stack_.size(); }
  const std::shared_ptr<PurgeableSpaceGetOperation>& curGetOperation() const { return curGetOperation_; }
  // The purgeable entry of the last freeing request, while its tree lives.
  SpecialSystemItem* specialItem() const;
  const std::shared_ptr<DiskSpaceRecoveryOperation>& currentRecoveryOperation() const {
    return currentRecoveryOperation_;
  }

  void diskSpaceRecoveryDidStart() override;
  void diskSpaceRecoveryDidFreeSpace(int64_t remaining, std::function<void()> completion) override;
  void diskSpaceRecoveryDidEnd() override;

 private:
  // A scanned volume as the cleaner remembers it.
  struct CachedVolume {
    std::weak_ptr<ItemTree> tree;
    VolumeSystemItem* volume = nullptr;
  };
  static std::optional<CachedVolume> volumeOf(FileSystemItem* item);
  void measureNextVolume();
  void applyMeasurement(SpecialSystemItem* entry, uint64_t bytes);

  PurgeableSpaceEnvironment environment_;
  std::weak_ptr<PurgeableSpaceCleanerListener> listener_;
  std::shared_ptr<PurgeableSpaceAlerts> window_;
  std::unique_ptr<PurgeableSpaceEnvironment::RepeatingTimer> timer_;
  PurgeableSpaceEnvironment::Clock::time_point lastUpdateDate_;
  std::deque<CachedVolume> stack_;
  std::shared_ptr<PurgeableSpaceGetOperation> curGetOperation_;
  std::map<QByteArray, CachedVolume> cachedVolumes_;
  std::weak_ptr<ItemTree> specialItemTree_;
  SpecialSystemItem* specialItem_ = nullptr;
  std::shared_ptr<DiskSpaceRecoveryOperation> currentRecoveryOperation_;
  NotificationObserverScope observers_;
};
