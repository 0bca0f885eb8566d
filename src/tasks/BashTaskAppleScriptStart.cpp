/*
 * Launches a task's script through the runner and follows the process it starts by polling the
 * process table. The reply sets the process id and start time, which each check on the main thread
 * compares with the table; once the process has ended, a background step reads the output file and
 * reports. The callbacks hold this object through shared_from_this, so a shared_ptr must own it
 * before start is called.
 */
#include "tasks/BashTaskAppleScriptStart.h"

#include <QTimer>
#include <limits>

#include "runtime/BackgroundWork.h"
#include "runtime/MainThread.h"

namespace {

std::optional<BSDProcess::Record> recordOf(const QList<BSDProcess::Record>& table, pid_t pid) {
  for (const BSDProcess::Record& record : table) {
    if (record.pid == pid) return record;
  }
  return std::nullopt;
}

}  // namespace

BashTaskAppleScriptStart::BashTaskAppleScriptStart()
    : BashTaskAppleScriptStart(AppleScriptsManager2::shared(), [] { return BSDProcess::allProcesses(); }) {}

BashTaskAppleScriptStart::BashTaskAppleScriptStart(AppleScriptsManager2& runner, ProcessTable processTable,
                                                   std::chrono::milliseconds checkInterval)
    : runner_(runner), processTable_(std::move(processTable)), checkInterval_(checkInterval) {}

void BashTaskAppleScriptStart::start(const BashTaskStartInvocation& invocation) {
  timeout_ = invocation.timeout;
  resultHandler_ = invocation.resultHandler;
  executionCompletion_ = invocation.executionCompletion;
  outputPath_ = invocation.parameters.outputPath;
  runner_.execute(
      AppleScriptsManager2::launchScript(), invocation.parameters.handlerArguments(), invocation.delegate,
      [self = shared_from_this()](bool success, std::optional<qint64> reply, const std::optional<Error>& refusal) {
        self->handleLaunchReply(success, reply, refusal);
      },
      {invocation.parameters.adminReason, invocation.parameters.rootChannel, invocation.parameters.scriptText});
}

void BashTaskAppleScriptStart::handleLaunchReply(bool success, std::optional<qint64> reply,
                                                 const std::optional<Error>& refusal) {
  refusal_ = refusal;
  if (timeout_) timeoutStartDate_ = QDateTime::currentDateTimeUtc();
  // Zero or less names no process we started (0 would be our own group).
  if (success && reply && *reply > 0 && *reply <= std::numeric_limits<pid_t>::max()) {
    taskProcessId_ = pid_t(*reply);
    if (std::optional<QList<BSDProcess::Record>> table = processTable_()) {
      // With no record the start time becomes the largest quint64, which a real record should not
      // match, so the next check sees an end. If the table could not be read, it stays empty and
      // later checks go by the id alone.
      std::optional<BSDProcess::Record> record = recordOf(*table, *taskProcessId_);
      // Gone already: any later process with that id is not ours.
      taskStartTime_ = record ? record->startTime : std::numeric_limits<quint64>::max();
    }
  }
  // A failed launch goes this way too: without a process id the first check goes straight to the
  // end, and the result says the task was not performed.
  MainThread::dispatchAsync([self = shared_from_this()] { self->checkProcess(); });
}

BashTaskAppleScriptStart::ProcessState BashTaskAppleScriptStart::processState() const {
  const std::optional<QList<BSDProcess::Record>> table = processTable_();
  if (!table) return ProcessState::running;
  const std::optional<BSDProcess::Record> record = recordOf(*table, *taskProcessId_);
  if (!record) return ProcessState::ended;
  // A reused id counts as an end: started as id 500 at time 1000, a record of 500 at time 2000 is
  // another process.
  if (taskStartTime_ && record->startTime != *taskStartTime_) return ProcessState::ended;
  return ProcessState::running;
}

void BashTaskAppleScriptStart::checkProcess() {
  if (!taskProcessId_ || processState() == ProcessState::ended) {
    BackgroundWork::start([self = shared_from_this()] { self->finishAfterProcessEnded(); });
    return;
  }
  // The comparison is strict and made only at checks: with a time-out of 2 seconds, a check at
  // 2000 ms passes and one at 2500 ms reports. Clearing the date keeps later checks from reporting
  // again, while polling goes on so that the completion still waits for the real end.
  if (timeout_ && timeoutStartDate_ &&
      timeoutStartDate_->msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0 > *timeout_) {
    timeoutStartDate_.reset();
    report(BashTaskExecutionResult(true, true, std::nullopt));
  }
  QTimer::singleShot(checkInterval_, [self = shared_from_this()] { self->checkProcess(); });
}

void BashTaskAppleScriptStart::finishAfterProcessEnded() {
  // Read before executionCompletion_ runs, because the task's clean-up removes the folder holding
  // the output.
  std::optional<QList<Error>> errors = BashTaskExecutionResult::errorsFromOutputAt(outputPath_);
  if (refusal_) errors = QList<Error>{*refusal_};
  report(BashTaskExecutionResult(taskProcessId_.has_value(), false, errors));
  if (executionCompletion_) executionCompletion_();
  // The task is held by both functions; the run is over.
  executionCompletion_ = nullptr;
}

void BashTaskAppleScriptStart::report(const BashTaskExecutionResult& result) {
  MainThread::dispatchAsync([self = shared_from_this(), result] {
    // After a time-out report the handler is gone, so the result of the later end is dropped here.
    if (!self->resultHandler_) return;
    auto handler = std::move(self->resultHandler_);
    self->resultHandler_ = nullptr;
    handler(result);
  });
}
