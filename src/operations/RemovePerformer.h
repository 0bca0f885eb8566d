#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "operations/OperationCountProgressTask.h"
#include "operations/OperationFileSystem.h"
#include "operations/OperationPerformer.h"
#include "operations/PerformerProgress.h"
#include "operations/PerformerTimings.h"
#include "operations/UnifiedRemovedInfoCheckListener.h"
#include "runtime/WorkerPool.h"
#include "transfer/FileOperationOutcome.h"

// Moves every item of a run to the Trash of its own file system, four at a
// time; refused items get a retry as root, and so do items the user's own
// rights moved into her Trash holding what was another user's that she
// cannot remove: root hands that over to her, in this run or, when it could
// not, in a later one.
class RemovePerformer : public OperationPerformer,
                        public UnifiedRemovedInfoCheckListener,
                        public std::enable_shared_from_this<RemovePerformer> {
 public:
  // Without a file system the platform's calls are used.
  static std::shared_ptr<RemovePerformer> create(QByteArray destinationFolder, PerformerTimings timings = {},
                                                 std::shared_ptr<OperationFileSystem> fileSystem = nullptr);
  ~RemovePerformer() override;

  void perform(std::vector<std::shared_ptr<OperationItem>> items,
               std::shared_ptr<OperationPerformerListener> listener) override;
  std::weak_ptr<OperationPerformerListener> listener() const override;
  void setListener(std::weak_ptr<OperationPerformerListener> listener) override;
  const QByteArray& destinationFolder() const override { return destinationFolder_; }
  // Items not yet begun stay in review and the retry as root is not asked
  // for; one already asked for is waited for.
  void stopAfterCurrentItem() override;

  // Paths of the items that are no longer where they were.
  QList<QByteArray> removedPaths() const;
  // Items the Trash refused, in the order they failed.
  std::vector<std::shared_ptr<OperationItem>> failed() const;
  // The records of the items the Trash took holding another user's that
  // the user cannot remove, for root to hand over to her.
  std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>> toHandOver() const;
  const OperationCountProgressTask& generalProgressTask() const { return *generalProgressTask_; }

  void didRemove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& infos) override;
  void didNotGrantControl(const Error&) override {}

 private:
  RemovePerformer(QByteArray destinationFolder, PerformerTimings timings,
                  std::shared_ptr<OperationFileSystem> fileSystem);

  void removeItem(const std::shared_ptr<OperationItem>& item);
  // For an item done before, by the user's own move, which root has still
  // to make hers: asks root for it again.
  void askHandOverAgain(const std::shared_ptr<OperationItem>& item);
  // Records the item the Trash took, as `outcome` tells.
  void recordTrashed(const std::shared_ptr<OperationItem>& item, const FileOperationOutcome& outcome);
  // Runs after every item operation has ended: hands the refused items to
  // the retry, whose completion counts the last step.
  void finishRemoval();
  void itemOperationEnded();

  const QByteArray destinationFolder_;
  const std::shared_ptr<OperationFileSystem> fileSystem_;
  mutable std::mutex listenerMutex_;
  std::weak_ptr<OperationPerformerListener> listener_;
  mutable std::mutex sync_;  // guards removedPaths_, failed_ and toHandOver_
  QList<QByteArray> removedPaths_;
  std::vector<std::shared_ptr<OperationItem>> failed_;
  std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>> toHandOver_;
  std::atomic<int64_t> itemOperationsLeft_{0};
  std::atomic<bool> stopRequested_{false};
  // Set once the final step has been counted without a retry.
  std::atomic<bool> finalStepCounted_{false};
  const std::shared_ptr<OperationCountProgressTask> generalProgressTask_;
  PerformerProgress progress_;
  WorkerPool operationsQueue_;  // last: its workers end before the rest goes
};
