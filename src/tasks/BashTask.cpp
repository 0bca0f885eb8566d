#include "tasks/BashTask.h"

#include <QDir>

#include "files/CheckedFileSave.h"
#include "runtime/BackgroundWork.h"
#include "runtime/MainThread.h"
#include "tasks/FileSystemError.h"
#include "tasks/TaskFolders.h"

BashTask::BashTask(std::shared_ptr<BashScript> script, std::shared_ptr<BashTaskStartBehaviour> behaviour,
                   TempFileManager temporaryPaths)
    : script_(std::move(script)), behaviour_(std::move(behaviour)), temporaryPaths_(std::move(temporaryPaths)) {}

void BashTask::start(std::weak_ptr<BashTaskListener> listener) {
  if (isStarted_.exchange(true)) return;
  listener_ = std::move(listener);
  if (auto told = listener_.lock()) told->taskDidStart(*this);
  buildScriptAsync(script_, [self = shared_from_this()](const QByteArray& text) { self->saveScript(text); });
}

void BashTask::buildScriptAsync(std::shared_ptr<BashScript> script, std::function<void(QByteArray)> completion) {
  const bool inBackground = script->allowBackgroundBuild();
  auto build = [script = std::move(script), completion = std::move(completion)] { completion(script->buildScript()); };
  if (inBackground)
    BackgroundWork::start(std::move(build));
  else
    MainThread::dispatchAsync(std::move(build));
}

// On the thread that built the text. The folder is made by one mkdir at a
// path nobody else has had a chance to prepare, named after this process so
// that a later start removes it if this one never could. The root shell
// loop's text goes to root from memory alone: no folder is made for it, and
// none is left while the loop lives.
void BashTask::saveScript(const QByteArray& text) {
  if (script_->rootChannel()) {
    MainThread::dispatchAsync([self = shared_from_this(), text] { self->execute(QString(), text); });
    return;
  }
  const TaskResult<QString> folder = temporaryPaths_.makePrivateTempFolder(&TaskFolders::freshName);
  std::optional<Error> failure = folder.error();
  if (!failure) {
    shellScriptFolderURL_ = *folder.value();
    failure = writeScriptFile(*shellScriptFolderURL_, text);
  }
  if (failure) {
    finish(BashTaskExecutionResult(false, false, QList<Error>{*failure}));
    cleanUp();
    return;
  }
  const QString scriptPath = *shellScriptFolderURL_ + '/' + scriptFileName_;
  MainThread::dispatchAsync([self = shared_from_this(), scriptPath, text] { self->execute(scriptPath, text); });
}

// The text goes in as it is: paths in it are bytes, whatever their encoding.
std::optional<Error> BashTask::writeScriptFile(const QString& folder, const QByteArray& text) const {
  const QString path = folder + '/' + scriptFileName_;
  const QString failure = CheckedFileSave::replaceFile(path, text);
  if (failure.isEmpty()) return std::nullopt;
  return FileSystemError::fromWriteFailure(failure, path);
}

void BashTask::execute(const QString& scriptPath, const QByteArray& text) {
  ScriptExecutionParameters parameters;
  parameters.scriptPath = scriptPath;
  parameters.scriptText = text;
  parameters.adminReason = script_->adminReason();
  parameters.rootChannel = script_->rootChannel();
  parameters.useAdminPrivileges = script_->requireAdminPrivileges();
  if (shellScriptFolderURL_) parameters.outputPath = *shellScriptFolderURL_ + '/' + outputFileName_;

  BashTaskStartInvocation invocation(parameters);
  invocation.timeout = timeout_;
  invocation.delegate = appleScriptDelegate_;
  invocation.resultHandler = [self = shared_from_this()](const BashTaskExecutionResult& result) { self->finish(result); };
  invocation.executionCompletion = [self = shared_from_this()] { self->cleanUp(); };
  behaviour_->start(invocation);
}

// Only the first result reaches the completion.
void BashTask::finish(const BashTaskExecutionResult& result) {
  MainThread::dispatchAsync([self = shared_from_this(), result] {
    Completion completion = std::exchange(self->completion_, nullptr);
    if (completion) completion(result);
  });
}

void BashTask::cleanUp() {
  if (shellScriptFolderURL_) QDir(*shellScriptFolderURL_).removeRecursively();
  MainThread::dispatchAsync([self = shared_from_this()] {
    if (auto told = self->listener_.lock()) told->taskDidFinish(*self);
  });
}
