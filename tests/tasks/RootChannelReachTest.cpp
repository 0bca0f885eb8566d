#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <string>

#include "EventLoop.h"
#include "FakeSudo.h"
#include "FileContent.h"
#include "HostedRootLoop.h"
#include "RootTaskScript.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "runtime/NotificationCenter.h"
#include "tasks/BashTaskFactory.h"

namespace {

constexpr int kReachWaitMs = 20000;
const QByteArray kReachPassword = "reach password";

void touch(const QString& path) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
}

// The text another program writes to hand the loop a task of its own.
QByteArray taskMessage(const QByteArray& text) { return "task " + QByteArray::number(text.size()) + '\n' + text; }

// Root tasks through a loop, their answers in order.
class ReachedLoop {
 public:
  ReachedLoop(const QString& sudoProgram, const QString& work, const QString& standIns)
      : loop(
            sudoProgram, [] { return std::optional<QByteArray>(kReachPassword); }, work, notifications,
            BashSudoLauncher::kIdleTime, standIns) {}
  ~ReachedLoop() {
    notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
    processEventsUntil([this] { return !loop.anyRunning(); }, kReachWaitMs);
  }
  void run(const QByteArray& text) {
    BashTaskFactory factory(std::make_shared<RootTaskScript>(text));
    factory.completion = [this](const BashTaskExecutionResult& result) { performed.push_back(result.taskPerformed); };
    factory.run(*loop.manager);
  }
  bool answered(size_t count) {
    return processEventsUntil([this, count] { return performed.size() >= count; }, kReachWaitMs);
  }

  NotificationCenter notifications;
  HostedRootLoop loop;
  std::vector<bool> performed;
};

// Another program of the user, started now: it looks for the write end of a
// channel among the descriptors of the process `pid` (through
// /proc/<pid>/fd), writes the task `text` to each it can open, and says
// whether it could list them ("listed=yes") and how many it wrote to.
QByteArray handTaskThroughProc(pid_t pid, const QByteArray& text) {
  QProcess other;
  other.start(QStringLiteral("/bin/bash"),
              {QStringLiteral("-c"),
               QStringLiteral("pid=$1 message=$2 listed=no written=0\n"
                              "for fd in /proc/$pid/fd/*; do\n"
                              "  [[ -L $fd ]] || continue\n"
                              "  listed=yes\n"
                              "  target=$(readlink \"$fd\") || continue\n"
                              "  [[ $target == pipe:* || $target == socket:* ]] || continue\n"
                              "  flags=$(sed -n 's/^flags:[[:space:]]*//p' \"/proc/$pid/fdinfo/${fd##*/}\")\n"
                              "  [[ -n $flags ]] && (( (8#$flags & 3) == 1 )) || continue\n"
                              "  { printf '%s' \"$message\" > \"$fd\"; } 2>/dev/null && (( ++written ))\n"
                              "done\n"
                              "echo \"listed=$listed written=$written\"\n"),
               QStringLiteral("other"), QString::number(pid), QString::fromUtf8(taskMessage(text))});
  other.waitForFinished(-1);
  return other.readAllStandardOutput().trimmed();
}

// Whether another program of the user can attach to `pid` as a debugger.
bool debuggerAttaches(pid_t pid) {
  const pid_t child = fork();
  if (child == 0) _exit(ptrace(PTRACE_SEIZE, pid, nullptr, nullptr) == 0 ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Run as an unprivileged user: while the loop lives, another program of the
// same user tries to hand it a task through the application's descriptors
// and to attach to the application.
std::string whatAnotherProgramOfTheUserReaches() {
  // A program the user starts is dumpable; this run became a program of the
  // user by changing its ids after it started, which made it not dumpable.
  prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
  TempDir work;
  FakeSudo sudo(kReachPassword);
  const QString log = work.qpath() + QStringLiteral("/log");
  const QString go = work.qpath() + QStringLiteral("/go");
  const QString pwned = work.qpath() + QStringLiteral("/pwned");
  // The loop copies no stand-ins: "/" holds none, and this user could not
  // reach the build's.
  ReachedLoop reached(sudo.program(), work.qpath(), QStringLiteral("/"));
  reached.run("echo first >> '" + QFile::encodeName(log) + "'\nwhile [[ ! -e '" + QFile::encodeName(go) +
              "' ]]; do sleep 0.02; done\n");
  if (!processEventsUntil([&] { return QFileInfo::exists(log); }, kReachWaitMs)) return "the loop did not start";

  const QByteArray handed = handTaskThroughProc(getpid(), "touch '" + QFile::encodeName(pwned) + "'\n");
  const bool attached = debuggerAttaches(getpid());
  touch(go);
  reached.run("echo second >> '" + QFile::encodeName(log) + "'\n");
  if (!reached.answered(2)) return "the tasks were not answered";
  return handed.toStdString() + (attached ? " attached" : " not attached") +
         (QFileInfo::exists(pwned) ? " pwned" : "") + " log=" + fileContent(log).replace('\n', ' ').toStdString();
}

// Another program of the user cannot reach the root loop's channel through
// the application's /proc entries, nor attach to it, while the loop lives.
TEST(RootChannelReach, AnotherProgramOfTheUserCannotReachTheApplicationsChannel) {
  EXPECT_EQ(runUnprivilegedInNewProcess(whatAnotherProgramOfTheUserReaches),
            "listed=no written=0 not attached log=first second ");
}

}  // namespace
