/*
 * Turns the factory's fields into a task with a start behaviour made by the manager, then hands it
 * to that manager to start.
 */
#include "tasks/BashTaskFactory.h"

#include "tasks/BashTasksManager.h"
#include "tasks/RootLoopScript.h"

void BashTaskFactory::run() const { run(BashTasksManager::shared()); }

void BashTaskFactory::run(BashTasksManager& manager) const {
  auto behaviour = manager.makeStartBehaviour(chooseStartBehaviour(*bashScript, forceAppleScriptStart));
  auto task = std::make_shared<BashTask>(bashScript, std::move(behaviour), manager.temporaryPaths());
  task->setCompletion(completion);
  task->setTimeout(timeout);
  task->setAppleScriptDelegate(delegate);
  manager.start(task);
}

BashTaskStartKind BashTaskFactory::chooseStartBehaviour(const BashScript& script, bool forceAppleScriptStart) {
  // The loop's own script takes the hosted handler even when it needs root, since the loop cannot
  // be used to start itself.
  const bool isLoopScript = dynamic_cast<const RootLoopScript*>(&script) != nullptr;
  if (!forceAppleScriptStart && script.requireAdminPrivileges() && !isLoopScript) return BashTaskStartKind::sudoShell;
  return BashTaskStartKind::appleScript;
}
