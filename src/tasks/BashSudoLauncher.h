#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/SerialWorkQueue.h"
#include "platform/NotificationCenter.h"
#include "tasks/BashScript.h"
#include "tasks/BashSudoLauncherPathSettings.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/BashTaskStartInvocation.h"
#include "tasks/TempFileManager.h"

class FolderChangeWatcher;

// The application's side of the root shell loop. Tasks that need root wait
// here in arrival order; the first one starts the loop (one password prompt
// per loop), and each then has its wrapper written as "script.sh" into the
// conversation folder, which the loop runs as root and removes. Every
// change of the folder is checked on the one serial queue that owns this
// state; the wrapper's disappearance means the task has run.
class BashSudoLauncher : public std::enable_shared_from_this<BashSudoLauncher> {
 public:
  using PathSettings = BashSudoLauncherPathSettings;

  struct Task {
    // The task's own script file.
    QString scriptPath;
    std::function<void(const BashTaskExecutionResult&)> completion;
  };

  // Starts the loop's script as root, asking for the administrator password
  // once, and calls `loopEnded` (from any thread) once the loop has ended or
  // could not start (password refused or cancelled).
  using LoopStart = std::function<void(std::shared_ptr<BashScript> loopScript, std::function<void()> loopEnded)>;

  struct Environment {
    LoopStart loopStart;
    // Where the conversation folder is made.
    TempFileManager temporaryPaths = TempFileManager::standard();
    // The loop ends when this process is gone.
    qint64 applicationPid = defaultApplicationPid();
    // The folder of our stand-in commands, first on every task's PATH.
    QString standInsFolder = defaultStandInsFolder();
    NotificationCenter* notifications = &NotificationCenter::defaultCenter();
  };

  static constexpr const char* kQueueLabel = "com.zelvane.MultiscriptConversationManager";
  static constexpr const char* kTerminationNotification = "applicationWillTerminate";
  // What the wrapper writes in place of the output when the task's own
  // script is missing.
  static constexpr const char* kMissingScriptOutput = "FILE DOES NOT EXIST";

  static std::shared_ptr<BashSudoLauncher> create(Environment environment);
  ~BashSudoLauncher();
  BashSudoLauncher(const BashSudoLauncher&) = delete;
  BashSudoLauncher& operator=(const BashSudoLauncher&) = delete;

  static qint64 defaultApplicationPid();
  static QString defaultStandInsFolder();

  // The conversation folder's files; none when the folder could not be made,
  // and then every task ends as not performed.
  const std::optional<PathSettings>& pathSettings() const { return pathSettings_; }

  // Queues the invocation's script; its result, then its executionCompletion,
  // arrive on the main thread.
  void execute(const BashTaskStartInvocation& invocation);
  // On quitting: a running loop is told to end (it removes the folder
  // itself); without one the folder is removed here. Waits for the queue.
  void terminate();
  // The watcher's report: one change of the conversation folder.
  void directoryDidChange();

  // The wrapper of one task, run by the loop with the completion and the
  // temporary output file as its arguments.
  static QByteArray wrapperScript(const QString& taskScriptPath, const QString& standInsFolder);

 private:
  explicit BashSudoLauncher(Environment environment);
  void setUp();
  void processNext();
  void writeWrapper();
  void startDaemon();
  void checkConsumption();
  void finishCurrentTask(bool performed);
  void continueAfterCurrentTask();
  void daemonDidEnd();
  std::optional<QList<Error>> completionErrors() const;

  Environment environment_;
  // Owned by queue_ from here on.
  std::deque<Task> executionQueue_;
  std::function<void()> currentActionOnDirectoryEvent_;
  std::optional<PathSettings> pathSettings_;
  bool started_ = false;
  bool terminated_ = false;
  std::optional<Task> currentTask_;
  // Set from the report of the current task until the queue moves past it,
  // so a loop ending in between does not report that task a second time.
  bool finishingCurrentTask_ = false;

  // The queue goes after the state it owns, having run what is left; the
  // watcher and the quit notice, which post to it, go before it.
  SerialWorkQueue queue_{kQueueLabel};
  std::unique_ptr<FolderChangeWatcher> directoryWatcher_;
  NotificationObserverScope observers_;
};
