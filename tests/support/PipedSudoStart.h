#pragma once

#include <signal.h>

#include <QProcess>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/MainThread.h"
#include "tasks/BashTaskStartBehaviour.h"

// A start behaviour that runs a root script as the hosted handler does,
// through a given sudo (a fake one in tests, the real one in the root-shell
// benchmark): the password is asked for on the main thread
// (none = cancelled), checked with `sudo -S -k -p '' -- /bin/true`, then
// fed once more to sudo, which starts the script with its standard input
// closed and its output in the output file. The result (performed when the
// script started) arrives when the script has ended, then the end of the run.
class PipedSudoStart : public BashTaskStartBehaviour {
 public:
  using PasswordPrompt = std::function<std::optional<QByteArray>()>;

  PipedSudoStart(QString sudoProgram, PasswordPrompt prompt, QString workingFolder)
      : sudo_(std::move(sudoProgram)), prompt_(std::move(prompt)), workingFolder_(std::move(workingFolder)) {}

  // Ends what still runs; a test that is done has ended its loops already.
  ~PipedSudoStart() override {
    std::vector<std::thread> runs;
    {
      std::lock_guard guard(lock_);
      for (const qint64 pid : running_) ::kill(static_cast<pid_t>(pid), SIGKILL);
      runs.swap(runs_);
    }
    for (auto& run : runs) run.join();
  }

  void start(const BashTaskStartInvocation& invocation) override {
    ++prompts_;
    const std::optional<QByteArray> password = prompt_();
    std::lock_guard guard(lock_);
    runs_.emplace_back([this, invocation, password] { run(invocation, password); });
  }

  int prompts() const { return prompts_; }
  // Scripts started and not yet ended.
  bool anyRunning() const {
    std::lock_guard guard(lock_);
    return !running_.empty();
  }

 private:
  void run(const BashTaskStartInvocation& invocation, const std::optional<QByteArray>& password) {
    const bool started = password && passwordAccepted(*password);
    if (started) runScript(invocation, *password);
    MainThread::dispatchAsync([handler = invocation.resultHandler, started] {
      if (handler) handler(BashTaskExecutionResult(started, false, std::nullopt));
    });
    if (invocation.executionCompletion) invocation.executionCompletion();
  }

  bool passwordAccepted(const QByteArray& password) const {
    QProcess check;
    check.start(sudo_, {"-S", "-k", "-p", "", "--", "/bin/true"});
    check.write(password + '\n');
    check.closeWriteChannel();
    check.waitForFinished(-1);
    return check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
  }

  void runScript(const BashTaskStartInvocation& invocation, const QByteArray& password) {
    QProcess script;
    script.setWorkingDirectory(workingFolder_);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.setStandardOutputFile(invocation.parameters.outputPath);
    script.start(sudo_, {"-S", "-k", "-p", "", "--", "/bin/bash", "-c", "exec </dev/null; exec /bin/bash -- \"$0\"",
                         invocation.parameters.scriptPath});
    script.waitForStarted(-1);
    const qint64 pid = script.processId();
    {
      std::lock_guard guard(lock_);
      running_.push_back(pid);
    }
    script.write(password + '\n');
    script.closeWriteChannel();
    script.waitForFinished(-1);
    std::lock_guard guard(lock_);
    std::erase(running_, pid);
  }

  const QString sudo_;
  const PasswordPrompt prompt_;
  const QString workingFolder_;
  std::atomic<int> prompts_ = 0;
  mutable std::mutex lock_;
  std::vector<qint64> running_;
  std::vector<std::thread> runs_;
};
