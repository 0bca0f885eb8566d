// Starts the root shell loop once through the hosted handler and the real
// sudo (a password, when sudo wants one, is read once from the terminal),
// then runs 50 administrator empty scripts in it one after another and
// prints one line:
// tasks=50 p50_ms=N p95_ms=N sudo_true_ms=N
// p50_ms, p95_ms: the median and the 95th percentile of the tasks' times;
// the loop is started by a first task that is not counted. sudo_true_ms:
// the median of ten `sudo -S -k true` runs, each given the same password
// (none when sudo needs none) and each asking sudo to check it again: what
// a sudo per task would cost. The bench stops when one of them fails.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "HostedRootLoop.h"
#include "TempDir.h"
#include "TerminalPassword.h"
#include "runtime/NotificationCenter.h"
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

// The time one `sudo -S -k true` took that `password` let through, or none
// when it failed (its exit status in `status`).
std::optional<double> successfulSudoMilliseconds(const QByteArray& password, int& status) {
  QProcess sudo;
  sudo.setStandardOutputFile(QProcess::nullDevice());
  sudo.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  sudo.start(kSudo, {"-S", "-k", "-p", "", "true"});
  if (!sudo.waitForStarted()) {
    status = -1;
    return std::nullopt;
  }
  sudo.write(password + '\n');
  sudo.closeWriteChannel();
  sudo.waitForFinished(-1);
  const double elapsed = timer.nsecsElapsed() / 1e6;
  status = sudo.exitStatus() == QProcess::NormalExit ? sudo.exitCode() : -1;
  if (status != 0) return std::nullopt;
  return elapsed;
}

// The median of ten successful sudo runs, or none when one failed.
std::optional<double> sudoTrueMilliseconds(const QByteArray& password) {
  std::vector<double> runs;
  for (int run = 0; run < 10; ++run) {
    int status = 0;
    const std::optional<double> elapsed = successfulSudoMilliseconds(password, status);
    if (!elapsed) {
      std::fprintf(stderr, "sudo -S -k true failed (exit status %d): no baseline to compare with\n", status);
      return std::nullopt;
    }
    runs.push_back(*elapsed);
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
  // Read once: the loop and the baseline get the same password. The loop
  // is given it once; a refused one ends the bench instead of asking again.
  const std::optional<QByteArray> password = TerminalPassword::read();
  if (!password) return 1;
  bool given = false;
  HostedRootLoop loop(
      kSudo,
      [&password, &given]() -> std::optional<QByteArray> {
        if (given) return std::nullopt;
        given = true;
        return password;
      },
      work.qpath(), notifications);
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
  const std::optional<double> sudoTrue = sudoTrueMilliseconds(*password);
  if (!sudoTrue) return 1;
  std::printf("tasks=%d p50_ms=%.1f p95_ms=%.1f sudo_true_ms=%.1f\n", kTasks, percentile(milliseconds, 0.5),
              percentile(milliseconds, 0.95), *sudoTrue);

  notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
  while (loop.anyRunning()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return 0;
}
