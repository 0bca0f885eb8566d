#pragma once

#include "operations/FinderRemover.h"

// Deletes refused items for good as root: one removal script for all of
// them, which clears their locks and removes each recursively while it is
// still the object the user chose, run in the root shell loop.
class FinderRemoverPermanent : public FinderRemover {
 public:
  FinderRemoverPermanent(std::weak_ptr<FinderRemoverListener> listener,
                         std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                         FinderRemoverEnvironment environment = FinderRemoverEnvironment::standard());

  // Records the items and runs the script task; false when already started.
  bool start() override;

  // Items not removed: those that could not be recorded, then those the
  // check found still there.
  const RemovedItems& removeErrors() const { return removeErrors_; }
  void setRemoveErrors(RemovedItems items) { removeErrors_ = std::move(items); }

  // Reports the recorded items root's helper removed, by its lines in
  // `taskOutput` (none when the task never ran), each no longer at its path,
  // then the end; with `notRunBecause` the others show that error.
  void checkRemovedItems(bool taskRan, const std::optional<Error>& notRunBecause = std::nullopt,
                         const QByteArray& taskOutput = {});

 private:
  void taskEnded(const BashTaskExecutionResult& result);

  DataInfos removeDataInfos_;
  RemovedItems removeErrors_;
};
