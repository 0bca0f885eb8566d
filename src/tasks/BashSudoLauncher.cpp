#include "tasks/BashSudoLauncher.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include "rootstart/ProgramOwnership.h"
#include "rootstart/RootChannel.h"
#include "runtime/HelperPrograms.h"
#include "runtime/MainThread.h"
#include "runtime/ProcessDumpability.h"
#include "tasks/AdminAuthorizationError.h"
#include "tasks/BashSudoLauncherDaemonScript.h"

namespace {

// A line the loop cannot mistake for a password: skipping to it skips a
// password sudo did not read.
QByteArray freshGreeting() {
  QByteArray random(24, '\0');
  QRandomGenerator::system()->generate(random.begin(), random.end());
  return "trevant-root-loop-" + random.toHex();
}

BashTaskExecutionResult rootUnavailable(const QString& why) {
  return BashTaskExecutionResult(false, false, QList<Error>{AdminAuthorizationError::rootUnavailable(why)});
}

QString tracedText(pid_t tracer) {
  const QString who = tracer > 0 ? QStringLiteral("process %1").arg(tracer) : QStringLiteral("a process");
  return QStringLiteral(
             "a debugger (%1) is attached to Trevant and could take over what root runs. "
             "Quit the debugger, or start Trevant without it, and try again.")
      .arg(who);
}

std::optional<int> wholeNumber(const QByteArray& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::shared_ptr<BashSudoLauncher> BashSudoLauncher::create(Environment environment) {
  std::shared_ptr<BashSudoLauncher> launcher(new BashSudoLauncher(std::move(environment)));
  launcher->setUp();
  return launcher;
}

BashSudoLauncher::BashSudoLauncher(Environment environment)
    : environment_(std::move(environment)), observers_(*environment_.notifications) {}

BashSudoLauncher::~BashSudoLauncher() {
  // The channel and the reader belong to the queue, which may be starting or
  // closing a loop right now: what it runs ends first. Nothing can post to
  // it any more, every poster holding a weak reference only.
  if (!queue_.runsHere()) queue_.sync([] {});
  if (channel_) channel_->interrupt();
  if (!reader_.joinable()) return;
  // The reader may hold the last reference for a moment.
  if (reader_.get_id() == std::this_thread::get_id())
    reader_.detach();
  else
    reader_.join();
}

QString BashSudoLauncher::defaultStandInsFolder() { return HelperPrograms::folder(); }

void BashSudoLauncher::setUp() {
  observers_.observe(QString::fromLatin1(kTerminationNotification), [this](const Notification&) { terminate(); });
}

void BashSudoLauncher::execute(const BashTaskStartInvocation& invocation) {
  Task task{invocation.parameters.scriptText, invocation.parameters.adminReason,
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

void BashSudoLauncher::terminate() {
  observers_.stopObserving(QString::fromLatin1(kTerminationNotification));
  queue_.sync([this] {
    terminated_ = true;
    if (channel_) channel_->closeInput();
  });
}

bool BashSudoLauncher::loopStarted() {
  bool started = false;
  queue_.sync([this, &started] { started = started_; });
  return started;
}

void BashSudoLauncher::processNext() {
  if (currentTask_ || executionQueue_.empty()) return;
  currentTask_ = std::move(executionQueue_.front());
  executionQueue_.pop_front();
  ++idleMark_;
  if (terminated_) {
    finishCurrentTask(BashTaskExecutionResult());
    return;
  }
  if (!started_) {
    startDaemon();
    return;
  }
  if (ready_) sendCurrentTask();
}

void BashSudoLauncher::startDaemon() {
  // Before the password is asked: root copies the stand-ins and runs them,
  // so another user who could change one would run as root.
  const std::optional<QString> refused =
      ProgramOwnership::refusal(QFile::encodeName(environment_.standInsFolder),
                                BashSudoLauncherDaemonScript::standInNames(), ::getuid());
  if (refused) {
    finishCurrentTask(rootUnavailable(*refused));
    return;
  }
  // A debugger attached before the application was made not dumpable stays
  // attached, and could turn that back on and take the channel.
  if (const pid_t tracer = ProcessDumpability::tracer(); tracer != 0) {
    finishCurrentTask(rootUnavailable(tracedText(tracer)));
    return;
  }
  // From the prompt on, no other process of the user may reach the channel
  // (through /proc/<pid>/fd) or attach a debugger. Never allowed again: a
  // debugger attached after this loop would stay through the next one.
  if (!ProcessDumpability::forbid()) {
    finishCurrentTask(rootUnavailable(QStringLiteral("other programs of this user could reach its channel to root.")));
    return;
  }
  const QByteArray greeting = freshGreeting();
  channel_ = RootChannel::open(greeting + '\n');
  if (!channel_) {
    finishCurrentTask(BashTaskExecutionResult());
    return;
  }
  started_ = true;
  ready_ = false;
  const unsigned loop = ++loop_;
  if (reader_.joinable()) reader_.join();  // the last loop's reader has seen its end
  reader_ = std::thread([this, channel = channel_, loop] { readAnswers(channel, loop); });
  const int idleSeconds = int(std::chrono::ceil<std::chrono::seconds>(environment_.idleTime).count()) + 30;
  auto loopScript = std::make_shared<BashSudoLauncherDaemonScript>(environment_.standInsFolder, ::getuid(), greeting,
                                                                   idleSeconds, channel_, currentTask_->reason);
  std::weak_ptr<BashSudoLauncher> weakSelf = weak_from_this();
  environment_.loopStart(std::move(loopScript), [weakSelf, loop](const BashTaskExecutionResult& result) {
    if (auto self = weakSelf.lock())
      self->queue_.async([raw = self.get(), loop, result] { raw->daemonDidEnd(loop, result); });
  });
}

// On a thread of its own: the loop's answers, handed to the queue.
void BashSudoLauncher::readAnswers(std::shared_ptr<RootChannel> channel, unsigned loop) {
  std::weak_ptr<BashSudoLauncher> weakSelf = weak_from_this();
  auto post = [&weakSelf](std::function<void(BashSudoLauncher&)> step) {
    if (auto self = weakSelf.lock()) self->queue_.async([raw = self.get(), step] { step(*raw); });
  };
  for (;;) {
    const std::optional<QByteArray> line = channel->readLine();
    if (!line) break;
    if (*line == BashSudoLauncherDaemonScript::kReadyLine) {
      post([loop](BashSudoLauncher& self) { self.loopReady(loop); });
      continue;
    }
    if (line->startsWith(BashSudoLauncherDaemonScript::kRefusedPrefix)) {
      const QString why = QString::fromUtf8(line->mid(qsizetype(qstrlen(BashSudoLauncherDaemonScript::kRefusedPrefix))));
      post([loop, why](BashSudoLauncher& self) { self.daemonDidEnd(loop, rootUnavailable(why)); });
      break;
    }
    const QList<QByteArray> words = line->split(' ');
    const std::optional<int> status = words.size() == 3 && words[0] == "done" ? wholeNumber(words[1]) : std::nullopt;
    const std::optional<int> length = status ? wholeNumber(words[2]) : std::nullopt;
    const std::optional<QByteArray> output = length ? channel->readExactly(*length) : std::nullopt;
    if (!output) break;
    post([loop, status = *status, output = *output](BashSudoLauncher& self) { self.taskAnswered(loop, status, output); });
  }
  // The answers ended: so did the loop, or it never started.
  post([loop](BashSudoLauncher& self) { self.daemonDidEnd(loop, BashTaskExecutionResult()); });
}

void BashSudoLauncher::loopReady(unsigned loop) {
  if (loop != loop_ || !started_) return;
  ready_ = true;
  if (currentTask_ && !taskSent_ && !finishingCurrentTask_) sendCurrentTask();
}

void BashSudoLauncher::sendCurrentTask() {
  taskSent_ = true;
  const QByteArray& text = currentTask_->scriptText;
  // The loop's end reports the task when the channel is gone.
  channel_->send("task " + QByteArray::number(text.size()) + '\n' + text);
}

void BashSudoLauncher::taskAnswered(unsigned loop, int, const QByteArray& output) {
  if (loop != loop_ || !currentTask_ || !taskSent_) return;
  BashTaskExecutionResult result(true, false, BashTaskExecutionResult::errorsFromOutputData(output));
  result.output = output;
  finishCurrentTask(result);
}

void BashSudoLauncher::finishCurrentTask(const BashTaskExecutionResult& result) {
  // Nothing to report without a current task, and a task already reported
  // is not reported again: a later queue step would otherwise clear the
  // task that follows it.
  if (finishingCurrentTask_ || !currentTask_) return;
  finishingCurrentTask_ = true;
  std::weak_ptr<BashSudoLauncher> weakSelf = weak_from_this();
  MainThread::dispatchAsync([weakSelf, task = currentTask_, result] {
    if (task && task->completion) task->completion(result);
    // A task hands its result on through the main thread's queue, which runs
    // in order: the next task is sent only after that step has run, so a
    // task's caller always sees its result before the next one starts.
    MainThread::dispatchAsync([weakSelf] {
      if (auto self = weakSelf.lock()) self->queue_.async([raw = self.get()] { raw->continueAfterCurrentTask(); });
    });
  });
}

void BashSudoLauncher::continueAfterCurrentTask() {
  finishingCurrentTask_ = false;
  taskSent_ = false;
  currentTask_.reset();
  processNext();
  if (!currentTask_ && started_) scheduleIdleEnd();
}

// The loop is left for kIdleTime without a task, then its channel closes.
void BashSudoLauncher::scheduleIdleEnd() {
  const unsigned loop = loop_;
  const unsigned mark = ++idleMark_;
  std::weak_ptr<BashSudoLauncher> weakSelf = weak_from_this();
  const auto idleTime = environment_.idleTime;
  MainThread::dispatchAsync([weakSelf, loop, mark, idleTime] {
    QTimer::singleShot(idleTime, QCoreApplication::instance(), [weakSelf, loop, mark] {
      if (auto self = weakSelf.lock())
        self->queue_.async([raw = self.get(), loop, mark] { raw->endLoopIfIdle(loop, mark); });
    });
  });
}

void BashSudoLauncher::endLoopIfIdle(unsigned loop, unsigned idleMark) {
  if (loop != loop_ || idleMark != idleMark_ || currentTask_ || !channel_) return;
  channel_->closeInput();
}

// Waiting tasks learn of the end before the current one; the next task
// starts a new loop, with a new prompt. The start's own result says why a
// loop never ran (a cancelled prompt, a refused password).
void BashSudoLauncher::daemonDidEnd(unsigned loop, const BashTaskExecutionResult& startResult) {
  if (loop != loop_ || !started_) return;
  const BashTaskExecutionResult notRun(false, false, startResult.taskPerformed ? std::nullopt : startResult.errors);
  while (!executionQueue_.empty()) {
    MainThread::dispatchAsync([completion = std::move(executionQueue_.front().completion), notRun] {
      if (completion) completion(notRun);
    });
    executionQueue_.pop_front();
  }
  finishCurrentTask(notRun);
  closeLoop();
}

void BashSudoLauncher::closeLoop() {
  started_ = false;
  ready_ = false;
  if (channel_) {
    channel_->closeInput();
    channel_->interrupt();
  }
  channel_.reset();
}
