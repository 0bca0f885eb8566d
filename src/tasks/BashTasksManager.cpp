/*
 * Keeps running tasks alive in a map guarded by a mutex, and ties a manager to a root shell loop
 * that is itself run as a task of that manager. A started task gets a weak reference to the
 * manager; taskDidStart then stores a shared pointer to it and taskDidFinish gives that up. The
 * lock covers only the map: the makers and the launcher are set before a manager is handed out and
 * do not change afterwards.
 */
#include "tasks/BashTasksManager.h"

#include "tasks/BashTaskAppleScriptStart.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/BashTaskSudoShellStart.h"

BashTasksManager& BashTasksManager::shared() {
  static const std::shared_ptr<BashTasksManager> manager =
      createWithRootLoop([]() -> std::shared_ptr<BashTaskStartBehaviour> { return std::make_shared<BashTaskAppleScriptStart>(); },
                         TempFileManager::standard());
  return *manager;
}

std::shared_ptr<BashTasksManager> BashTasksManager::create(StartBehaviourMakers makers, TempFileManager temporaryPaths) {
  return std::make_shared<BashTasksManager>(std::move(makers), std::move(temporaryPaths));
}

std::shared_ptr<BashTasksManager> BashTasksManager::createWithRootLoop(StartBehaviourMaker appleScriptStart,
                                                                       TempFileManager temporaryPaths,
                                                                       BashSudoLauncher::Environment launcherEnvironment) {
  // The launcher and the manager need each other: the manager holds the
  // launcher, the launcher reaches the manager weakly.
  auto weakManager = std::make_shared<std::weak_ptr<BashTasksManager>>();
  // The launcher needs its loop start before the manager exists, so the lambda captures a shared
  // cell that is filled in last. A shared pointer to the manager here would close an ownership
  // cycle, and neither object would be freed.
  launcherEnvironment.loopStart = [weakManager](std::shared_ptr<BashScript> loopScript,
                                                std::function<void(const BashTaskExecutionResult&)> loopEnded) {
    auto manager = weakManager->lock();
    // Without a manager the loop is reported as ended with a default result, so the launcher still
    // gets its answer.
    if (!manager) return loopEnded(BashTaskExecutionResult());
    BashTaskFactory factory(std::move(loopScript));
    factory.completion = std::move(loopEnded);
    factory.run(*manager);
  };
  auto launcher = BashSudoLauncher::create(std::move(launcherEnvironment));
  std::weak_ptr<BashSudoLauncher> weakLauncher = launcher;
  auto sudoShellStart = [weakLauncher]() -> std::shared_ptr<BashTaskStartBehaviour> {
    return std::make_shared<BashTaskSudoShellStart>(weakLauncher);
  };
  auto manager = create({std::move(appleScriptStart), std::move(sudoShellStart)}, std::move(temporaryPaths));
  // No root script may start before the cell is filled on the next line, because the loop start
  // would find no manager.
  manager->sudoLauncher_ = std::move(launcher);
  *weakManager = manager;
  return manager;
}

BashTasksManager::BashTasksManager(StartBehaviourMakers makers, TempFileManager temporaryPaths)
    : makers_(std::move(makers)), temporaryPaths_(std::move(temporaryPaths)) {}

void BashTasksManager::start(const std::shared_ptr<BashTask>& task) { task->start(weak_from_this()); }

std::shared_ptr<BashTaskStartBehaviour> BashTasksManager::makeStartBehaviour(BashTaskStartKind kind) const {
  // The chosen maker must be set: calling an empty std::function throws.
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
  // A second report for a task already in the map changes nothing, since emplace keeps the
  // existing entry.
  tasks_.emplace(&task, task.shared_from_this());
}

void BashTasksManager::taskDidFinish(BashTask& task) {
  std::shared_ptr<BashTask> leaving;  // released after the lock, in case it is the last holder
  std::lock_guard guard(lock_);
  auto found = tasks_.find(&task);
  // A task that was not recorded, or was removed before, is ignored.
  if (found == tasks_.end()) return;
  leaving = std::move(found->second);
  tasks_.erase(found);
}
