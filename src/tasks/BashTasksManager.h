#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "tasks/BashSudoLauncher.h"
#include "tasks/BashTask.h"
#include "tasks/BashTaskListener.h"
#include "tasks/BashTaskStartKind.h"
#include "tasks/TempFileManager.h"

// Keeps every running task alive from its start until it has finished, and
// makes the start behaviours tasks run with.
class BashTasksManager : public BashTaskListener, public std::enable_shared_from_this<BashTasksManager> {
 public:
  using StartBehaviourMaker = std::function<std::shared_ptr<BashTaskStartBehaviour>()>;
  struct StartBehaviourMakers {
    StartBehaviourMaker appleScriptStart;
    StartBehaviourMaker sudoShellStart;
  };

  // The application's manager, made on first use from any thread.
  static BashTasksManager& shared();
  static std::shared_ptr<BashTasksManager> create(StartBehaviourMakers makers,
                                                  TempFileManager temporaryPaths = TempFileManager::standard());

  // A manager that runs root scripts in its own root shell loop, which it
  // starts as its loop script through `appleScriptStart` (the hosted handler,
  // asked for root). Task folders come from `temporaryPaths`; the
  // launcher's loop start is this manager.
  static std::shared_ptr<BashTasksManager> createWithRootLoop(StartBehaviourMaker appleScriptStart,
                                                              TempFileManager temporaryPaths,
                                                              BashSudoLauncher::Environment launcherEnvironment = {});

  BashTasksManager(StartBehaviourMakers makers, TempFileManager temporaryPaths);

  // Starts `task` with this manager as its listener.
  void start(const std::shared_ptr<BashTask>& task);

  std::shared_ptr<BashTaskStartBehaviour> makeStartBehaviour(BashTaskStartKind kind) const;
  const TempFileManager& temporaryPaths() const { return temporaryPaths_; }
  // The root shell loop, when the manager has one.
  const std::shared_ptr<BashSudoLauncher>& sudoLauncher() const { return sudoLauncher_; }
  QList<std::shared_ptr<BashTask>> tasks() const;

  void taskDidStart(BashTask& task) override;
  void taskDidFinish(BashTask& task) override;

 private:
  StartBehaviourMakers makers_;
  TempFileManager temporaryPaths_;
  std::shared_ptr<BashSudoLauncher> sudoLauncher_;
  mutable std::mutex lock_;
  std::unordered_map<const BashTask*, std::shared_ptr<BashTask>> tasks_;
};
