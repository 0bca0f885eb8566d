#pragma once

#include <memory>

class RecoveryResultObject;
class SpecialSystemItem;

// The diagram as the purgeable-space cleaner reports to it. Main thread.
class PurgeableSpaceCleanerListener {
 public:
  virtual ~PurgeableSpaceCleanerListener() = default;
  // A freeing run started (true) or ended (false).
  virtual void purgeableSpaceCleanerStateChanged(bool running) = 0;
  // A purgeable entry has a new size to show: animate it from the start to
  // the end size through updateSizeWith, then run its completion.
  virtual void purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result) = 0;
  // The purgeable entry of the volume shown now; null when no volume root
  // is shown.
  virtual SpecialSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const = 0;
};
