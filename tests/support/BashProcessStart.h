#pragma once

#include <QList>
#include <QProcess>
#include <atomic>
#include <mutex>

#include "runtime/BackgroundWork.h"
#include "runtime/MainThread.h"
#include "tasks/BashTaskStartBehaviour.h"

// A start behaviour for tests: runs `/bin/bash script.sh >output.txt 2>&1`
// on the background pool and reports as the hosted handler's start does:
// the result (performed, with the output's error markers) on the main
// thread, then the end of the run from the background thread. It keeps the
// parameters of every start it was given.
class BashProcessStart : public BashTaskStartBehaviour {
 public:
  // With `reportTwice`, a second, different result follows the first.
  explicit BashProcessStart(bool reportTwice = false) : reportTwice_(reportTwice) {}

  void start(const BashTaskStartInvocation& invocation) override {
    {
      std::lock_guard guard(lock_);
      started_.append(invocation.parameters);
    }
    startedOnMainThread_ = MainThread::isCurrent();
    BackgroundWork::start([invocation, reportTwice = reportTwice_] {
      QProcess bash;
      bash.setProcessChannelMode(QProcess::MergedChannels);
      bash.setStandardOutputFile(invocation.parameters.outputPath);
      bash.start(QStringLiteral("/bin/bash"), {invocation.parameters.scriptPath});
      bash.waitForFinished(-1);
      BashTaskExecutionResult result(true, false,
                                     BashTaskExecutionResult::errorsFromOutputAt(invocation.parameters.outputPath));
      MainThread::dispatchAsync([handler = invocation.resultHandler, result, reportTwice] {
        if (!handler) return;
        handler(result);
        if (reportTwice) handler(BashTaskExecutionResult(false, true, std::nullopt));
      });
      if (invocation.executionCompletion) invocation.executionCompletion();
    });
  }

  QList<ScriptExecutionParameters> started() const {
    std::lock_guard guard(lock_);
    return started_;
  }
  bool startedOnMainThread() const { return startedOnMainThread_; }

 private:
  const bool reportTwice_;
  mutable std::mutex lock_;
  QList<ScriptExecutionParameters> started_;
  std::atomic<bool> startedOnMainThread_ = false;
};
