#pragma once

#include "operations/FinderRemover.h"

// Moves refused items into the Trash as root: one Trash script for all of
// them, run in the root shell loop, which asks for the administrator
// password when it is not running yet. While the task runs, the password
// window is brought forward once it is on screen, so that no other window
// hides it.
class FinderRemoverToTrash : public FinderRemover {
 public:
  // The error code of a refused control of the file manager.
  static constexpr qint64 kControlNotGrantedCode = -1743;

  FinderRemoverToTrash(std::weak_ptr<FinderRemoverListener> listener,
                       std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                       FinderRemoverEnvironment environment = FinderRemoverEnvironment::standard());

  // Records the items, starts looking for the password window and runs the
  // script task; false when already started.
  bool start() override;

  // Items not removed: those that could not be recorded, then those the
  // check found still there.
  const RemovedItems& removeErrors() const { return removeErrors_; }
  void setRemoveErrors(RemovedItems items) { removeErrors_ = std::move(items); }
  bool shouldActivateSecurityAgent() const { return shouldActivateSecurityAgent_; }

  // Looks for the password window once, one check interval from now, on the
  // main thread.
  void scheduleSecurityAgentCheck();
  // Reports the recorded items root's helper moved to the Trash, by its
  // lines in `taskOutput`, each found where the helper said (none without
  // `lookAtFileSystem`: the task never ran, or not as a root task), then
  // the end; with `notRunBecause` the others show that error. Items
  // trashed are told their path in the Trash.
  void checkRemovedItems(bool lookAtFileSystem, const std::optional<Error>& notRunBecause = std::nullopt,
                         const QByteArray& taskOutput = {});

 private:
  void securityAgentCheck();
  void taskEnded(const BashTaskExecutionResult& result);

  DataInfos removeDataInfos_;
  RemovedItems removeErrors_;
  bool shouldActivateSecurityAgent_ = false;
};
