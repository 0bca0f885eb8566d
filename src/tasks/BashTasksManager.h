#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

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

  BashTasksManager(StartBehaviourMakers makers, TempFileManager temporaryPaths);

  // Starts `task` with this manager as its listener.
  void start(const std::shared_ptr<BashTask>& task);

  std::shared_ptr<BashTaskStartBehaviour> makeStartBehaviour(BashTaskStartKind kind) const;
  const TempFileManager& temporaryPaths() const { return temporaryPaths_; }
  QList<std::shared_ptr<BashTask>> tasks() const;

  void taskDidStart(BashTask& task) override;
  void taskDidFinish(BashTask& task) override;

 private:
  StartBehaviourMakers makers_;
  TempFileManager temporaryPaths_;
  mutable std::mutex lock_;
  std::unordered_map<const BashTask*, std::shared_ptr<BashTask>> tasks_;
};
