#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "scan/PurgeableSpaceEnvironment.h"

class DiskSpaceRecoveryOperationListener;
class PurgeableSpaceAlerts;
class SerialWorkQueue;

// One freeing run on one volume: confirms with the user, asks the system to
// free space, then looks at the purgeable estimate every check interval
// until it has dropped (or gives up after the last check), and reports
// start, result and end to its listener and the outcome in an alert.
//
// The system's answers and the checks run on a serial queue; everything
// that touches the listener, the alerts or isProcessing runs on the main
// thread.
class DiskSpaceRecoveryOperation : public std::enable_shared_from_this<DiskSpaceRecoveryOperation> {
 public:
  DiskSpaceRecoveryOperation(QByteArray volumePath, uint64_t initialPurgeableSpace,
                             std::shared_ptr<PurgeableSpaceAlerts> window,
                             PurgeableSpaceEnvironment environment = PurgeableSpaceEnvironment::standard());
  ~DiskSpaceRecoveryOperation();
  DiskSpaceRecoveryOperation(const DiskSpaceRecoveryOperation&) = delete;
  DiskSpaceRecoveryOperation& operator=(const DiskSpaceRecoveryOperation&) = delete;

  // The message when the volume's available capacity cannot be read.
  static QString undefinedFreeSizeMessage();

  const QByteArray& volumePath() const { return volumePath_; }
  uint64_t initialPurgeableSpace() const { return initialPurgeableSpace_; }
  const std::shared_ptr<PurgeableSpaceAlerts>& window() const { return window_; }
  bool isProcessing() const { return isProcessing_; }
  void setIsProcessing(bool processing) { isProcessing_ = processing; }

  // Keeps the listener (weakly) and asks for the confirmation; the run
  // starts once it is given. Main thread.
  void perform(std::weak_ptr<DiskSpaceRecoveryOperationListener> listener);
  // Asks the system to free space. Main thread.
  void startDiskSpaceRecovery();
  // One look at the estimate. On the run's queue.
  void didFinishDiskSpaceRecovery();

 private:
  void receiveAnswer(const std::optional<std::string>& error);
  void scheduleCheck();
  // Ends the run on the main thread, once, then shows its alert.
  void endWith(const std::function<void(PurgeableSpaceAlerts&)>& alert);

  QByteArray volumePath_;
  uint64_t initialPurgeableSpace_;
  std::shared_ptr<PurgeableSpaceAlerts> window_;
  std::weak_ptr<DiskSpaceRecoveryOperationListener> listener_;
  bool isProcessing_ = false;
  PurgeableSpaceEnvironment environment_;
  SerialWorkQueue& dispathQueue_;
  // On the queue: whether the checks were started, and how many ran.
  bool checking_ = false;
  int checks_ = 0;
  // Set on the main thread when the run ended; the checks stop then.
  std::atomic<bool> ended_{false};
};
