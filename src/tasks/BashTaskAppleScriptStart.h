#pragma once

#include <sys/types.h>

#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "tasks/AppleScriptsManager2.h"
#include "tasks/BSDProcess.h"
#include "tasks/BashTaskStartBehaviour.h"

// Runs a task's script through the hosted handler, then watches the process
// the handler started until it ends, applying the task's time-out (counted
// from the reply, reported once, the process left running), and reports the
// errors its output holds.
//
// The process is known by its id and its start time, read at the reply: it
// has ended when its record is gone, is a zombie or has another start time.
// A process table that cannot be read counts as still running, since taking
// it for an end would start a second root loop racing the first.
class BashTaskAppleScriptStart : public BashTaskStartBehaviour,
                                 public std::enable_shared_from_this<BashTaskAppleScriptStart> {
 public:
  using ProcessTable = std::function<std::optional<QList<BSDProcess::Record>>()>;
  static constexpr std::chrono::milliseconds kCheckInterval{500};

  BashTaskAppleScriptStart();
  BashTaskAppleScriptStart(AppleScriptsManager2& runner, ProcessTable processTable,
                           std::chrono::milliseconds checkInterval = kCheckInterval);

  void start(const BashTaskStartInvocation& invocation) override;
  // `refusal`: why an administrator run never started, when the user
  // cancelled or gave no right password; it becomes the result's one error.
  void handleLaunchReply(bool success, std::optional<qint64> reply, const std::optional<Error>& refusal = std::nullopt);
  void report(const BashTaskExecutionResult& result);
  void checkProcess();
  void finishAfterProcessEnded();

  std::optional<pid_t> taskProcessId() const { return taskProcessId_; }

 private:
  enum class ProcessState {
    running,
    ended
  };
  ProcessState processState() const;

  AppleScriptsManager2& runner_;
  ProcessTable processTable_;
  std::chrono::milliseconds checkInterval_;

  std::optional<pid_t> taskProcessId_;
  std::optional<quint64> taskStartTime_;
  QString outputPath_;
  std::function<void(const BashTaskExecutionResult&)> resultHandler_;
  std::function<void()> executionCompletion_;
  std::optional<double> timeout_;
  std::optional<QDateTime> timeoutStartDate_;
  std::optional<Error> refusal_;
};
