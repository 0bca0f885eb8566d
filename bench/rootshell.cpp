// Starts the root shell loop once through the hosted handler and the real
// sudo (a password, when sudo wants one, is read from the terminal), then
// runs 50 administrator
// empty scripts in it one after another and prints one line:
// tasks=50 p50_ms=N p95_ms=N sudo_true_ms=N
// The loop is started by a first task that is not counted; sudo_true_ms is
// the median of ten `sudo -n true` runs, for comparison with a sudo per task.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "HostedRootLoop.h"
#include "TempDir.h"
#include "TerminalPassword.h"
#include "platform/NotificationCenter.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/BashTasksManager.h"
#include "tasks/EmptyBashScript.h"

namespace {

constexpr int kTasks = 50;
const QString kSudo = TerminalPassword::kSudo;

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * (values.size() - 1) + 0.5));
  return values[index];
}

double sudoTrueMilliseconds() {
  std::vector<double> runs;
  for (int run = 0; run < 10; ++run) {
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(kSudo, {"-n", "true"});
    runs.push_back(timer.nsecsElapsed() / 1e6);
  }
  return percentile(runs, 0.5);
}

// Runs one administrator empty script and waits for its answer; answers the
// milliseconds it took, or a negative number when it did not run.
double runOneTask(BashTasksManager& manager) {
  bool done = false;
  bool performed = false;
  BashTaskFactory factory(std::make_shared<EmptyBashScript>(true, true));
  factory.completion = [&](const BashTaskExecutionResult& result) {
    performed = result.taskPerformed;
    done = true;
  };
  QElapsedTimer timer;
  timer.start();
  factory.run(manager);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return performed ? timer.nsecsElapsed() / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TempDir work;
  NotificationCenter notifications;
  HostedRootLoop loop(kSudo, TerminalPassword::read, work.qpath(), notifications);
  BashTasksManager& manager = *loop.manager;

  if (runOneTask(manager) < 0) {
    std::fprintf(stderr, "the root loop did not start\n");
    return 1;
  }
  std::vector<double> milliseconds;
  for (int task = 0; task < kTasks; ++task) {
    const double elapsed = runOneTask(manager);
    if (elapsed < 0) {
      std::fprintf(stderr, "task %d did not run\n", task + 1);
      return 1;
    }
    milliseconds.push_back(elapsed);
  }
  const double sudoTrue = sudoTrueMilliseconds();
  std::printf("tasks=%d p50_ms=%.1f p95_ms=%.1f sudo_true_ms=%.1f\n", kTasks, percentile(milliseconds, 0.5),
              percentile(milliseconds, 0.95), sudoTrue);

  notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
  while (loop.anyRunning()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return 0;
}
