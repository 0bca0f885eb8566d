#include "tasks/BashTasksManager.h"

#include "tasks/BashTaskAppleScriptStart.h"
#include "tasks/UnavailableBashTaskStart.h"

namespace {

// Scripts run through the hosted handler. The root shell loop does not run
// on this system yet; until it does, its tasks end as not performed.
BashTasksManager::StartBehaviourMakers applicationStartMakers() {
  auto hosted = []() -> std::shared_ptr<BashTaskStartBehaviour> { return std::make_shared<BashTaskAppleScriptStart>(); };
  auto unavailable = []() -> std::shared_ptr<BashTaskStartBehaviour> { return std::make_shared<UnavailableBashTaskStart>(); };
  return {hosted, unavailable};
}

}  // namespace

BashTasksManager& BashTasksManager::shared() {
  static const std::shared_ptr<BashTasksManager> manager = create(applicationStartMakers());
  return *manager;
}

std::shared_ptr<BashTasksManager> BashTasksManager::create(StartBehaviourMakers makers, TempFileManager temporaryPaths) {
  return std::make_shared<BashTasksManager>(std::move(makers), std::move(temporaryPaths));
}

BashTasksManager::BashTasksManager(StartBehaviourMakers makers, TempFileManager temporaryPaths)
    : makers_(std::move(makers)), temporaryPaths_(std::move(temporaryPaths)) {}

void BashTasksManager::start(const std::shared_ptr<BashTask>& task) { task->start(weak_from_this()); }

std::shared_ptr<BashTaskStartBehaviour> BashTasksManager::makeStartBehaviour(BashTaskStartKind kind) const {
  return kind == BashTaskStartKind::sudoShell ? makers_.sudoShellStart() : makers_.appleScriptStart();
}

QList<std::shared_ptr<BashTask>> BashTasksManager::tasks() const {
  std::lock_guard guard(lock_);
  QList<std::shared_ptr<BashTask>> running;
  for (const auto& [key, task] : tasks_) running.append(task);
  return running;
}

void BashTasksManager::taskDidStart(BashTask& task) {
  std::lock_guard guard(lock_);
  tasks_.emplace(&task, task.shared_from_this());
}

void BashTasksManager::taskDidFinish(BashTask& task) {
  std::shared_ptr<BashTask> leaving;  // released after the lock, in case it is the last holder
  std::lock_guard guard(lock_);
  auto found = tasks_.find(&task);
  if (found == tasks_.end()) return;
  leaving = std::move(found->second);
  tasks_.erase(found);
}
