#pragma once

#include <memory>
#include <optional>

#include "tasks/BashTask.h"
#include "tasks/BashTaskStartKind.h"

class BashTasksManager;

// The one way tasks are made and started: set the fields, then run().
struct BashTaskFactory {
  explicit BashTaskFactory(std::shared_ptr<BashScript> bashScript) : bashScript(std::move(bashScript)) {}

  std::shared_ptr<BashScript> bashScript;
  std::weak_ptr<AppleScriptsManager2Delegate> delegate;
  BashTask::Completion completion;
  // Seconds.
  std::optional<double> timeout;
  bool forceAppleScriptStart = false;

  // Makes the task, chooses its start and starts it with the application's
  // manager. The result arrives only through `completion`, on the main thread.
  void run() const;
  // The same with another manager.
  void run(BashTasksManager& manager) const;

  // The root shell loop for scripts that need root, unless the hosted
  // handler is forced or the script is the loop's own; the hosted handler
  // for all others.
  static BashTaskStartKind chooseStartBehaviour(const BashScript& script, bool forceAppleScriptStart);
};
