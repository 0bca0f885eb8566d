#include "tasks/BashSudoLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "platform/FolderChangeWatcher.h"
#include "platform/MainThread.h"
#include "tasks/BashSudoLauncherDaemonScript.h"
#include "tasks/FileSystemError.h"
#include "tasks/ShellPathUtil.h"

std::shared_ptr<BashSudoLauncher> BashSudoLauncher::create(Environment environment) {
  std::shared_ptr<BashSudoLauncher> launcher(new BashSudoLauncher(std::move(environment)));
  launcher->setUp();
  return launcher;
}

BashSudoLauncher::BashSudoLauncher(Environment environment)
    : environment_(std::move(environment)), observers_(*environment_.notifications) {}

BashSudoLauncher::~BashSudoLauncher() = default;

qint64 BashSudoLauncher::defaultApplicationPid() { return QCoreApplication::applicationPid(); }

QString BashSudoLauncher::defaultStandInsFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/standins");
}

// The folder is made privately (0700, never an existing one): root runs
// what appears in it.
void BashSudoLauncher::setUp() {
  const TaskResult<QString> folder = environment_.temporaryPaths.makePrivateTempFolder();
  if (folder.value()) {
    pathSettings_ = PathSettings::forFolder(*folder.value());
    directoryWatcher_ =
        std::make_unique<FolderChangeWatcher>(pathSettings_->conversationURL, [this] { directoryDidChange(); });
  }
  observers_.observe(QString::fromLatin1(kTerminationNotification), [this](const Notification&) { terminate(); });
}

void BashSudoLauncher::execute(const BashTaskStartInvocation& invocation) {
  Task task{invocation.parameters.scriptPath,
            [resultHandler = invocation.resultHandler,
             executionCompletion = invocation.executionCompletion](const BashTaskExecutionResult& result) {
              if (resultHandler) resultHandler(result);
              if (executionCompletion) executionCompletion();
            }};
  queue_.async([this, task = std::move(task)]() mutable {
    executionQueue_.push_back(std::move(task));
    processNext();
  });
}

void BashSudoLauncher::directoryDidChange() {
  queue_.async([this] {
    if (currentActionOnDirectoryEvent_) currentActionOnDirectoryEvent_();
  });
}

void BashSudoLauncher::terminate() {
  observers_.stopObserving(QString::fromLatin1(kTerminationNotification));
  queue_.sync([this] {
    if (terminated_) return;
    terminated_ = true;
    if (directoryWatcher_) directoryWatcher_->stop();
    if (!pathSettings_) return;
    if (started_) {
      QFile flag(pathSettings_->terminationURL);
      if (flag.open(QIODevice::WriteOnly)) flag.close();
    } else {
      QDir(pathSettings_->conversationURL).removeRecursively();
    }
  });
}

void BashSudoLauncher::processNext() {
  if (currentTask_ || executionQueue_.empty()) return;
  currentTask_ = std::move(executionQueue_.front());
  executionQueue_.pop_front();
  if (!pathSettings_ || terminated_) {
    finishCurrentTask(false);
    return;
  }
  if (!started_) {
    started_ = true;
    startDaemon();
  }
  writeWrapper();
}

// The change events of this write reach the queue only after it: the check
// never sees a half-written wrapper.
void BashSudoLauncher::writeWrapper() {
  currentActionOnDirectoryEvent_ = [this] { checkConsumption(); };
  const QByteArray wrapper = wrapperScript(currentTask_->scriptPath, environment_.standInsFolder);
  QSaveFile file(pathSettings_->scriptURL);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(wrapper) == wrapper.size() && file.commit();
  if (!written) finishCurrentTask(false);
}

void BashSudoLauncher::startDaemon() {
  auto loopScript = std::make_shared<BashSudoLauncherDaemonScript>(*pathSettings_, environment_.applicationPid);
  std::weak_ptr<BashSudoLauncher> weakSelf = weak_from_this();
  environment_.loopStart(std::move(loopScript), [weakSelf] {
    if (auto self = weakSelf.lock()) self->queue_.async([raw = self.get()] { raw->daemonDidEnd(); });
  });
}

// The loop removes the wrapper right after running it. With the folder gone
// the loop is ending (or has ended) too; its end reports the task.
void BashSudoLauncher::checkConsumption() {
  if (TempFileManager::fileExistsWithoutTraversingSymbolicLinkAtPath(pathSettings_->scriptURL)) return;
  if (!QFileInfo(pathSettings_->conversationURL).isDir()) return;
  finishCurrentTask(true);
}

std::optional<QList<Error>> BashSudoLauncher::completionErrors() const {
  std::optional<QList<Error>> errors = BashTaskExecutionResult::errorsFromOutputAt(pathSettings_->completionURL);
  QFile completion(pathSettings_->completionURL);
  if (completion.open(QIODevice::ReadOnly) && completion.readAll().trimmed() == kMissingScriptOutput) {
    if (!errors) errors.emplace();
    errors->append(FileSystemError::fromErrno(ENOENT, currentTask_->scriptPath));
  }
  return errors;
}

// A task not performed takes its wrapper with it: a loop still alive must
// not run a task already reported as not run.
void BashSudoLauncher::finishCurrentTask(bool performed) {
  // Nothing to report without a current task, and a task already reported
  // is not reported again: a later queue step would otherwise clear the
  // task that follows it.
  if (finishingCurrentTask_ || !currentTask_) return;
  finishingCurrentTask_ = true;
  currentActionOnDirectoryEvent_ = nullptr;
  BashTaskExecutionResult result(performed, false, std::nullopt);
  if (pathSettings_) {
    if (performed)
      result.errors = completionErrors();
    else
      QFile::remove(pathSettings_->scriptURL);
  }
  std::weak_ptr<BashSudoLauncher> weakSelf = weak_from_this();
  MainThread::dispatchAsync([weakSelf, task = currentTask_, result] {
    if (task && task->completion) task->completion(result);
    if (auto self = weakSelf.lock()) self->queue_.async([raw = self.get()] { raw->continueAfterCurrentTask(); });
  });
}

void BashSudoLauncher::continueAfterCurrentTask() {
  finishingCurrentTask_ = false;
  if (pathSettings_) {
    QFile::remove(pathSettings_->tempOutputURL);
    QFile::remove(pathSettings_->completionURL);
  }
  currentTask_.reset();
  processNext();
}

// Waiting tasks learn of the end before the current one; the next task
// starts a new loop, with a new prompt.
void BashSudoLauncher::daemonDidEnd() {
  while (!executionQueue_.empty()) {
    MainThread::dispatchAsync([completion = std::move(executionQueue_.front().completion)] {
      if (completion) completion(BashTaskExecutionResult());
    });
    executionQueue_.pop_front();
  }
  finishCurrentTask(false);
  started_ = false;
}

QByteArray BashSudoLauncher::wrapperScript(const QString& taskScriptPath, const QString& standInsFolder) {
  const QByteArray task = ShellPathUtil::shelledPath(taskScriptPath);
  const QByteArray standIns = ShellPathUtil::shelledPath(standInsFolder);
  return "if [[ -f " + task + " ]]; then\n"
         "\texport PATH=" + standIns + ":/usr/sbin:/usr/bin:/sbin:/bin; /bin/bash -- " + task + " &> \"$2\"\n"
         "else\n"
         "\techo \"" + QByteArray(kMissingScriptOutput) + "\" > \"$2\"\n"
         "fi\n"
         "mv \"$2\" \"$1\"\n";
}
