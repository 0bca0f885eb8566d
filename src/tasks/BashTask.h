#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "tasks/AppleScriptsManager2Delegate.h"
#include "tasks/BashScript.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/BashTaskListener.h"
#include "tasks/BashTaskStartBehaviour.h"
#include "tasks/TempFileManager.h"

// One run of one script: the text is built, written as "script.sh" into a
// new private folder, handed to the start behaviour, answered exactly once on
// the main thread, and the folder is removed. Made by BashTaskFactory.
class BashTask : public std::enable_shared_from_this<BashTask> {
 public:
  using Completion = std::function<void(const BashTaskExecutionResult&)>;

  BashTask(std::shared_ptr<BashScript> script, std::shared_ptr<BashTaskStartBehaviour> behaviour,
           TempFileManager temporaryPaths);
  BashTask(const BashTask&) = delete;
  BashTask& operator=(const BashTask&) = delete;

  const std::shared_ptr<BashScript>& script() const { return script_; }
  const std::shared_ptr<BashTaskStartBehaviour>& behaviour() const { return behaviour_; }
  const QString& scriptFileName() const { return scriptFileName_; }
  const QString& outputFileName() const { return outputFileName_; }

  // Set before the start.
  void setCompletion(Completion completion) { completion_ = std::move(completion); }
  void setTimeout(std::optional<double> seconds) { timeout_ = seconds; }
  void setAppleScriptDelegate(std::weak_ptr<AppleScriptsManager2Delegate> delegate) {
    appleScriptDelegate_ = std::move(delegate);
  }

  bool isStarted() const { return isStarted_; }
  // The task's folder once made (read it on the main thread, after the start).
  const std::optional<QString>& shellScriptFolderURL() const { return shellScriptFolderURL_; }

  // Starts the run once: tells the listener (held weakly) on this thread and
  // builds the text. Later calls do nothing.
  void start(std::weak_ptr<BashTaskListener> listener);

  // Builds the text on the background pool when the script allows it, else on
  // the main thread, and hands it to `completion` on that same thread.
  static void buildScriptAsync(std::shared_ptr<BashScript> script, std::function<void(QByteArray)> completion);

 private:
  void saveScript(const QByteArray& text);
  std::optional<Error> writeScriptFile(const QString& folder, const QByteArray& text) const;
  void execute(const QString& scriptPath, const QByteArray& text);
  void finish(const BashTaskExecutionResult& result);
  void cleanUp();

  std::weak_ptr<BashTaskListener> listener_;
  std::weak_ptr<AppleScriptsManager2Delegate> appleScriptDelegate_;
  std::atomic<bool> isStarted_ = false;
  std::shared_ptr<BashScript> script_;
  Completion completion_;
  std::optional<QString> shellScriptFolderURL_;
  QString scriptFileName_ = QStringLiteral("script.sh");
  QString outputFileName_ = QStringLiteral("output.txt");
  std::optional<double> timeout_;
  std::shared_ptr<BashTaskStartBehaviour> behaviour_;
  TempFileManager temporaryPaths_;
};
