/*
 * Chooses, call by call, between a replacement set in the environment and the application's own
 * tasks manager, password prompt or Trash script. The process-wide default is read and replaced
 * under one lock.
 */
#include "operations/FinderRemoverEnvironment.h"

#include <mutex>

#include "tasks/AppleScriptsManager2.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/BashTasksManager.h"
#include "tasks/MoveToTrashUsingShellBashScript.h"

namespace {
std::mutex standardLock;
FinderRemoverEnvironment& standardEnvironment() {
  static FinderRemoverEnvironment environment;
  return environment;
}
}  // namespace

FinderRemoverEnvironment FinderRemoverEnvironment::standard() {
  std::lock_guard guard(standardLock);
  // The copy is made while the lock is held. A remover keeps its own copy, so a later setStandard
  // affects only removers made after it.
  return standardEnvironment();
}

void FinderRemoverEnvironment::setStandard(FinderRemoverEnvironment environment) {
  std::lock_guard guard(standardLock);
  standardEnvironment() = std::move(environment);
}

void FinderRemoverEnvironment::run(const BashTaskFactory& factory) const {
  if (tasksManager) return factory.run(*tasksManager);
  factory.run();
}

bool FinderRemoverEnvironment::passwordPromptBroughtForward() const {
  if (bringPasswordPromptForward) return bringPasswordPromptForward();
  return AppleScriptsManager2::shared().bringAdminPasswordPromptForward();
}

std::shared_ptr<BashScript> FinderRemoverEnvironment::trashScript(ChosenItems items) const {
  if (makeTrashScript) return makeTrashScript(std::move(items));
  return std::make_shared<MoveToTrashUsingShellBashScript>(std::move(items));
}
