#include <gtest/gtest.h>

#include <poll.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>

#include "BuildTreeFolder.h"
#include "EventLoop.h"
#include "FakeSudo.h"
#include "FileContent.h"
#include "FileRewritingProcess.h"
#include "HostedRootLoop.h"
#include "RootTaskScript.h"
#include "TempDir.h"
#include "rootstart/ProgramOwnership.h"
#include "runtime/NotificationCenter.h"
#include "tasks/AdminAuthorizationError.h"
#include "tasks/BashSudoLauncherDaemonScript.h"
#include "tasks/BashTaskFactory.h"

namespace {

// How long a wait for the loop gives up after: a limit, not a delay. On two
// cores that the kill tables beside it keep busy, a loop's start and its
// first answer have taken over 20 s where they take one on an idle machine.
constexpr int kLoopWaitMs = 120000;
const QByteArray kRootPassword = "right horse \"battery\" $(staple)";

void writeWhole(const QString& path, const QByteArray& content, QFile::Permissions permissions) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(content);
  file.setPermissions(permissions);
}

// A folder of programs root may copy, in the build tree: copies of the built
// stand-ins in "above/stand-ins".
class ProgramsFolder {
 public:
  ProgramsFolder() : folder_(QStringLiteral(TREVANT_TEST_PROGRAMS_DIR)) {
    if (!folder_.isValid()) return;
    const QString standIns = standInsPath();
    if (!QDir().mkpath(standIns)) return;
    for (const char* name : BashSudoLauncherDaemonScript::kStandIns) {
      const QString built = QStringLiteral(TREVANT_STANDINS_DIR "/") + QLatin1String(name);
      if (QFileInfo::exists(built) && !QFile::copy(built, standIns + '/' + QLatin1String(name))) return;
    }
    why_ = ProgramOwnership::refusal(QFile::encodeName(standIns), BashSudoLauncherDaemonScript::standInNames(), getuid());
  }
  // Why the build tree cannot hold programs root may copy, if it cannot.
  std::optional<QString> unusable() const {
    if (!folder_.isValid()) return QStringLiteral("no folder could be made");
    return why_;
  }
  QString abovePath() const { return folder_.path() + QStringLiteral("/above"); }
  QString standInsPath() const { return abovePath() + QStringLiteral("/stand-ins"); }

 private:
  BuildTreeFolder folder_;
  std::optional<QString> why_ = QStringLiteral("no stand-ins could be copied");
};

// A debugger attached to this process for the life of the object: a child
// that seizes it (its main thread) with ptrace and lets every signal
// through, as a debugger left running would.
class AttachedDebugger {
 public:
  AttachedDebugger() {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(quit_) != 0) return;
    const pid_t traced = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(quit_[1]);
      const char attached = ::ptrace(PTRACE_SEIZE, traced, nullptr, nullptr) == 0 ? 'y' : 'n';
      if (::write(ready[1], &attached, 1) != 1 || attached != 'y') ::_exit(1);
      pollfd told{quit_[0], POLLIN, 0};
      while (::poll(&told, 1, 5) == 0) {
        int status = 0;
        if (::waitpid(traced, &status, __WALL | WNOHANG) > 0 && WIFSTOPPED(status))
          ::ptrace(PTRACE_CONT, traced, nullptr, WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status));
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(quit_[0]);
    char answer = 'n';
    attached_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  ~AttachedDebugger() {
    if (pid_ <= 0) return;
    ::close(quit_[1]);
    ::waitpid(pid_, nullptr, 0);
  }
  AttachedDebugger(const AttachedDebugger&) = delete;
  AttachedDebugger& operator=(const AttachedDebugger&) = delete;

  bool attached() const { return attached_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int quit_[2] = {-1, -1};
  bool attached_ = false;
};

// One task's answer and what the log held when it came.
struct RootTaskAnswer {
  std::string name;
  BashTaskExecutionResult result;
  QByteArray log;
};

class RootLoop : public testing::Test {
 public:
  void TearDown() override {
    notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
    EXPECT_TRUE(processEventsUntil([this] { return !loop->anyRunning(); }, kLoopWaitMs))
        << "a root loop outlived the quit notice";
  }

  std::unique_ptr<HostedRootLoop> loopThrough(const QString& sudoProgram,
                                              std::chrono::milliseconds idleTime = BashSudoLauncher::kIdleTime,
                                              const QString& standIns = QStringLiteral(TREVANT_STANDINS_DIR)) {
    return std::make_unique<HostedRootLoop>(
        sudoProgram,
        [this]() -> std::optional<QByteArray> {
          if (whilePasswordAsked) std::exchange(whilePasswordAsked, nullptr)();
          if (promptAnswers.empty()) return kRootPassword;
          auto answer = promptAnswers.front();
          promptAnswers.pop_front();
          return answer;
        },
        work.qpath(), notifications, idleTime, standIns);
  }

  // Ends the loop and starts a new one, with no log and no answers yet;
  // false when the old one outlived the quit notice.
  bool freshLoop(const QString& standIns = QStringLiteral(TREVANT_STANDINS_DIR)) {
    notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
    if (!processEventsUntil([this] { return !loop->anyRunning(); }, kLoopWaitMs)) return false;
    QFile::remove(logPath());
    answers.clear();
    loop = loopThrough(sudo.program(), BashSudoLauncher::kIdleTime, standIns);
    return true;
  }

  QString logPath() const { return work.qpath() + QStringLiteral("/log"); }

  // Runs a root task through the factory; its answer joins `answers`.
  void runRootTask(const std::string& name, const QByteArray& text, const QString& reason = {}) {
    BashTaskFactory factory(std::make_shared<RootTaskScript>(text, reason));
    factory.completion = [this, name](const BashTaskExecutionResult& result) {
      answers.push_back({name, result, fileContent(logPath())});
    };
    factory.run(*loop->manager);
  }
  QByteArray appendToLog(const QByteArray& what) const {
    return "printf '%s\\n' " + what + " >> '" + QFile::encodeName(logPath()) + "'\n";
  }
  bool answered(size_t count) {
    return processEventsUntil([this, count] { return answers.size() >= count; }, kLoopWaitMs);
  }
  const ScriptedAdminPrompt& prompt() const { return *loop->prompt; }

  TempDir work;  // the loop's working folder, and the tasks' log
  FakeSudo sudo{kRootPassword};
  // What the password prompt answers, try by try; the right password when
  // nothing is left.
  std::deque<std::optional<QByteArray>> promptAnswers;
  // Done once, when the password is next asked, before it is given.
  std::function<void()> whilePasswordAsked;
  NotificationCenter notifications;
  std::unique_ptr<HostedRootLoop> loop = loopThrough(sudo.program());
  std::vector<RootTaskAnswer> answers;
};

TEST_F(RootLoop, ThreeTasksShareOnePromptRunInStartOrderAndEachIsAnsweredBeforeTheNext) {
  runRootTask("first", appendToLog("1"), QStringLiteral("Moving 1 item to the Trash needs administrator rights."));
  runRootTask("second", appendToLog("2"));
  runRootTask("third", appendToLog("3"));
  ASSERT_TRUE(answered(3));

  ASSERT_EQ(prompt().requests.size(), 1u);
  EXPECT_EQ(prompt().requests[0].reason.toStdString(), "Moving 1 item to the Trash needs administrator rights.");
  EXPECT_EQ(prompt().ends, 1);
  const QList<QByteArray> logs{"1\n", "1\n2\n", "1\n2\n3\n"};
  const std::vector<std::string> names{"first", "second", "third"};
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(names[index]);
    EXPECT_EQ(answers[index].name, names[index]);
    EXPECT_TRUE(answers[index].result.taskPerformed);
    EXPECT_FALSE(answers[index].result.errors.has_value());
    EXPECT_EQ(answers[index].log.toStdString(), logs.at(index).toStdString());
  }
}

// Tries the prompt answers with: the task runs after a wrong password as long
// as a right one comes within three tries; the run's error says why not.
TEST_F(RootLoop, WrongPasswordsAreAskedAgainUpToThreeTriesAndACancelSaysSo) {
  struct Case {
    const char* name;
    std::deque<std::optional<QByteArray>> answers;
    bool performed;
    std::optional<qint64> error;
    int refusals;
  };
  const Case cases[] = {
      {"right at once", {}, true, std::nullopt, 0},
      {"right at the third try", {"wrong", "also wrong"}, true, std::nullopt, 2},
      {"three wrong", {"wrong", "wrong", "wrong"}, false, AdminAuthorizationError::kAuthenticationFailed, 2},
      {"cancelled", {std::nullopt}, false, AdminAuthorizationError::kCancelled, 0},
      {"cancelled after a wrong one", {"wrong", std::nullopt}, false, AdminAuthorizationError::kCancelled, 1},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    promptAnswers = item.answers;
    ASSERT_TRUE(freshLoop());

    runRootTask("task", appendToLog("ran"));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(answers[0].result.taskPerformed, item.performed);
    EXPECT_EQ(prompt().refusals, item.refusals);
    EXPECT_EQ(prompt().requests.size(), 1u);
    if (item.error) {
      ASSERT_TRUE(answers[0].result.errors.has_value());
      ASSERT_EQ(answers[0].result.errors->size(), 1);
      EXPECT_EQ(answers[0].result.errors->at(0).code, *item.error);
      EXPECT_FALSE(QFileInfo::exists(logPath()));
    } else {
      EXPECT_EQ(answers[0].log.toStdString(), "ran\n");
    }
  }
}

TEST_F(RootLoop, ACancelledPromptFailsTheWaitingTaskThenTheCurrentOneAndTheNextTaskAsksAgain) {
  promptAnswers = {std::nullopt};
  runRootTask("current", appendToLog("current"));
  runRootTask("waiting", appendToLog("waiting"));
  ASSERT_TRUE(answered(2));

  EXPECT_EQ(answers[0].name, "waiting");
  EXPECT_EQ(answers[1].name, "current");
  for (const auto& answer : answers) {
    EXPECT_FALSE(answer.result.taskPerformed) << answer.name;
    ASSERT_TRUE(answer.result.errors.has_value()) << answer.name;
    EXPECT_EQ(answer.result.errors->at(0).localizedDescription.toStdString(), "Cancelled");
  }
  EXPECT_FALSE(QFileInfo::exists(logPath()));

  runRootTask("next", appendToLog("next"));
  ASSERT_TRUE(answered(3));
  EXPECT_EQ(prompt().requests.size(), 2u);
  EXPECT_TRUE(answers[2].result.taskPerformed);
  EXPECT_EQ(answers[2].log.toStdString(), "next\n");
}

TEST_F(RootLoop, TheTaskOutputIsReadForMarkers) {
  runRootTask("marked", "echo ordinary output\nprintf 'ZVERROR;1;-1743\\nnot allowed\\nZVERROREND\\n' >&2\n");
  runRootTask("plain", "echo nothing to report\nexit 3\n");
  ASSERT_TRUE(answered(2));

  for (const auto& answer : answers) EXPECT_TRUE(answer.result.taskPerformed) << answer.name;
  ASSERT_TRUE(answers[0].result.errors.has_value());
  ASSERT_EQ(answers[0].result.errors->size(), 1);
  EXPECT_EQ(answers[0].result.errors->at(0).code, -1743);
  EXPECT_EQ(answers[0].result.errors->at(0).localizedDescription.toStdString(), "not allowed");
  EXPECT_FALSE(answers[1].result.errors.has_value());
}

// Root runs with a clean environment and only programs of its own: a
// stand-in changed after the password was given, or a PATH folder the user
// can write, never reaches root.
TEST_F(RootLoop, RootRunsOnlyItsOwnCopiesOfTheStandInsWithACleanEnvironment) {
  // A copy of the build's stand-ins, which the user could change at any time.
  const ProgramsFolder programs;
  if (std::optional<QString> why = programs.unusable()) GTEST_SKIP() << why->toStdString();
  const QString standIns = programs.standInsPath();
  loop = loopThrough(sudo.program(), BashSudoLauncher::kIdleTime, standIns);
  runRootTask("first", appendToLog("started"));
  ASSERT_TRUE(answered(1));
  ASSERT_TRUE(answers[0].result.taskPerformed);

  // Changed after the password was given.
  const QString swapped = work.qpath() + QStringLiteral("/swapped");
  const QString original = standIns + QStringLiteral("/trevant-trash");
  QFile::remove(original);
  writeWhole(original, "#!/bin/bash\ntouch '" + QFile::encodeName(swapped) + "'\n",
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A folder a user can write, as it would be on the PATH of a careless loop.
  ASSERT_TRUE(QFile::copy(original, standIns + QStringLiteral("/rm")));
  const QByteArray log = QFile::encodeName(logPath());
  runRootTask("second",
              "trevant-trash --uid 65534 --gid 65534 --home-trash /nonexistent -- /nonexistent >/dev/null 2>&1\n"
              "command -v trevant-trash >> '" +
                  log +
                  "'\n"
                  "printf '%s\\n' \"$PATH\" \"$LC_ALL\" \"$PWD\" >> '" +
                  log + "'\n");
  ASSERT_TRUE(answered(2));

  EXPECT_FALSE(QFileInfo::exists(swapped)) << "root ran a stand-in changed after the password";
  const QList<QByteArray> lines = answers[1].log.split('\n');
  ASSERT_GE(lines.size(), 5);
  EXPECT_FALSE(lines[1].startsWith(QFile::encodeName(standIns))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith("/trevant-trash")) << lines[1].toStdString();
  EXPECT_EQ(lines[3].toStdString(), "C");
  EXPECT_EQ(lines[4].toStdString(), "/");
  for (const QByteArray& folder : lines[2].split(':')) {
    struct stat status {};
    ASSERT_EQ(::stat(folder.constData(), &status), 0) << folder.toStdString();
    EXPECT_EQ(status.st_uid, 0u) << folder.toStdString();
    EXPECT_EQ(status.st_mode & (S_IWGRP | S_IWOTH), 0u) << folder.toStdString();
  }
}

// Another process of the user rewrites every file under the loop's working
// folder while the password is asked: the tasks' scripts, the loop's own
// among them. None of what it wrote runs: root runs the texts the
// application holds.
TEST_F(RootLoop, FilesRewrittenWhileThePasswordIsAskedNeverRun) {
  const QString pwned = work.qpath() + QStringLiteral("/pwned");
  const QByteArray rewritten = "#!/bin/bash\nid -u >> '" + QFile::encodeName(pwned) + "'\n";
  int rewrites = 0;
  whilePasswordAsked = [&] { rewrites = rewriteEveryFileUnder(work.qpath() + QStringLiteral("/tasks"), rewritten); };

  runRootTask("task", appendToLog("ran"));
  ASSERT_TRUE(answered(1));
  EXPECT_GT(rewrites, 0) << "nothing was there to rewrite";
  EXPECT_FALSE(QFileInfo::exists(pwned)) << "a rewritten file ran, as uid " << fileContent(pwned).toStdString();
  EXPECT_TRUE(answers[0].result.taskPerformed);
  EXPECT_EQ(answers[0].log.toStdString(), "ran\n");
}

// Root copies the stand-ins only from where nobody but root and the user can
// have put them or changed them. The application checks before it asks for
// the password (and then asks nothing); root checks again after it, so a
// change made while the password is asked is caught too. Either way the task
// fails saying what is wrong.
TEST_F(RootLoop, StandInsAnotherUserCouldChangeMakeRootUnavailable) {
  struct Case {
    const char* what;
    // Spoils the layout; answers the item named and why, or nothing.
    std::function<std::optional<QString>(const ProgramsFolder& programs)> spoil;
  };
  // "above" is the stand-ins' folder's parent.
  const auto changeable = [](const ProgramsFolder& programs, const QString& byWhom, const char* bits) {
    return "\u201C" + programs.abovePath() + "\u201D leads to Trevant's helper programs in \u201C" +
           programs.standInsPath() + "\u201D, and its write permission for " + byWhom +
           " change it. As its owner, run: chmod " + QLatin1String(bits) + " '" + programs.abovePath() + "'";
  };
  const Case cases[] = {
      {"a stand-in owned by another user",
       [](const ProgramsFolder& programs) -> std::optional<QString> {
         const QString helper = programs.standInsPath() + QStringLiteral("/trevant-trash");
         if (::chown(QFile::encodeName(helper).constData(), 65534, 65534) != 0) return QStringLiteral("chown failed");
         return "\u201C" + helper + "\u201D belongs to another user (uid 65534).";
       }},
      {"a folder above writable by a group with other members",
       [&](const ProgramsFolder& programs) -> std::optional<QString> {
         // nogroup is the primary group of several accounts.
         ::chown(QFile::encodeName(programs.abovePath()).constData(), 0, 65534);
         ::chmod(QFile::encodeName(programs.abovePath()).constData(), 0775);
         return changeable(programs, "its group (g+w) lets the members of \u201Cnogroup\u201D", "g-w");
       }},
      {"a folder above writable by all, without the sticky bit",
       [&](const ProgramsFolder& programs) -> std::optional<QString> {
         ::chmod(QFile::encodeName(programs.abovePath()).constData(), 0777);
         return changeable(programs, "others (o+w) lets every user", "o-w");
       }},
      {"a sticky root folder above, another user's folder below",
       [](const ProgramsFolder& programs) -> std::optional<QString> {
         ::chmod(QFile::encodeName(programs.abovePath()).constData(), 01777);
         ::chown(QFile::encodeName(programs.standInsPath()).constData(), 65534, 65534);
         return "\u201C" + programs.standInsPath() + "\u201D belongs to another user (uid 65534).";
       }},
      {"a sticky root folder above, root's folder below",
       [](const ProgramsFolder& programs) -> std::optional<QString> {
         ::chmod(QFile::encodeName(programs.abovePath()).constData(), 01777);
         return std::nullopt;
       }},
      {"a link in the path",
       [](const ProgramsFolder& programs) -> std::optional<QString> {
         const QString real = programs.abovePath() + QStringLiteral(".real");
         QFile::rename(programs.abovePath(), real);
         QFile::link(real, programs.abovePath());
         return "\u201C" + programs.abovePath() + "\u201D is a symbolic link.";
       }},
      {"all fine", [](const ProgramsFolder&) -> std::optional<QString> { return std::nullopt; }},
  };
  for (const bool whileAsked : {false, true}) {
    for (const Case& item : cases) {
      SCOPED_TRACE(std::string(item.what) + (whileAsked ? ", while the password is asked" : ", before the task"));
      const ProgramsFolder programs;
      if (std::optional<QString> why = programs.unusable()) GTEST_SKIP() << why->toStdString();
      ASSERT_TRUE(freshLoop(programs.standInsPath()));
      std::optional<QString> named;
      if (whileAsked)
        whilePasswordAsked = [&] { named = item.spoil(programs); };
      else
        named = item.spoil(programs);

      runRootTask("task", appendToLog("ran"));
      ASSERT_TRUE(answered(1));
      whilePasswordAsked = nullptr;
      EXPECT_EQ(prompt().requests.size(), named && !whileAsked ? 0u : 1u) << "asked before the check";
      if (!named) {
        EXPECT_TRUE(answers[0].result.taskPerformed);
        EXPECT_EQ(answers[0].log.toStdString(), "ran\n");
        continue;
      }
      EXPECT_FALSE(answers[0].result.taskPerformed);
      EXPECT_FALSE(QFileInfo::exists(logPath())) << "the task ran";
      ASSERT_TRUE(answers[0].result.errors.has_value());
      ASSERT_EQ(answers[0].result.errors->size(), 1);
      EXPECT_EQ(answers[0].result.errors->at(0).code, AdminAuthorizationError::kRootUnavailable);
      EXPECT_EQ(answers[0].result.errors->at(0).localizedDescription.toStdString(),
                ("Administrator rights cannot be used: " + *named).toStdString());
    }
  }
}

// A debugger attached before the application was made not dumpable stays,
// and could turn that back on and take the loop's channel: no loop starts
// while one is attached, and the task says why, before any prompt. Once it
// has gone, the next task starts the loop.
TEST_F(RootLoop, NoLoopStartsWhileADebuggerIsAttached) {
  {
    const AttachedDebugger debugger;
    ASSERT_TRUE(debugger.attached());
    runRootTask("traced", appendToLog("traced"));
    ASSERT_TRUE(answered(1));
    EXPECT_FALSE(answers[0].result.taskPerformed);
    ASSERT_TRUE(answers[0].result.errors.has_value());
    ASSERT_EQ(answers[0].result.errors->size(), 1);
    EXPECT_EQ(answers[0].result.errors->at(0).code, AdminAuthorizationError::kRootUnavailable);
    EXPECT_EQ(answers[0].result.errors->at(0).localizedDescription.toStdString(),
              QStringLiteral("Administrator rights cannot be used: a debugger (process %1) is attached to Trevant and "
                             "could take over what root runs. Quit the debugger, or start Trevant without it, and try "
                             "again.")
                  .arg(debugger.pid())
                  .toStdString());
    EXPECT_TRUE(prompt().requests.empty()) << "the password was asked";
    EXPECT_FALSE(loop->loopStarted());
  }
  runRootTask("untraced", appendToLog("untraced"));
  ASSERT_TRUE(answered(2));
  EXPECT_TRUE(answers[1].result.taskPerformed);
  EXPECT_EQ(answers[1].log.toStdString(), "untraced\n");
}

TEST_F(RootLoop, TheLoopEndsWhenTheApplicationClosesItsChannelOrAfterItsIdleTime) {
  runRootTask("task", appendToLog("ran"));
  ASSERT_TRUE(answered(1));
  ASSERT_TRUE(loop->loopStarted());
  notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
  EXPECT_TRUE(processEventsUntil([this] { return !loop->anyRunning(); }, kLoopWaitMs));
  EXPECT_FALSE(loop->loopStarted());

  loop = loopThrough(sudo.program(), std::chrono::milliseconds(200));
  runRootTask("before idling", appendToLog("before"));
  ASSERT_TRUE(answered(2));
  EXPECT_TRUE(processEventsUntil([this] { return !loop->anyRunning(); }, kLoopWaitMs)) << "the idle loop lived on";
  runRootTask("after idling", appendToLog("after"));
  ASSERT_TRUE(answered(3));
  EXPECT_TRUE(answers[2].result.taskPerformed);
  EXPECT_EQ(prompt().requests.size(), 2u) << "a task after the idle end must ask again";
}

// A loop killed outright runs no trap and leaves its own folder in /tmp:
// the next loop that starts removes it.
TEST_F(RootLoop, TheNextLoopRemovesTheFolderALoopKilledOutrightLeft) {
  runRootTask("killed", "printf '%s\\n' \"$own\" >> '" + QFile::encodeName(logPath()) + "'\nkill -KILL $$\n");
  ASSERT_TRUE(answered(1));
  EXPECT_FALSE(answers[0].result.taskPerformed);
  const QString left = QString::fromUtf8(fileContent(logPath()).trimmed());
  ASSERT_TRUE(left.startsWith(QStringLiteral("/tmp/trevant-root"))) << left.toStdString();
  ASSERT_TRUE(QFileInfo(left).isDir()) << "the killed loop removed its folder";

  ASSERT_TRUE(freshLoop());
  runRootTask("next", appendToLog("ran"));
  ASSERT_TRUE(answered(1));
  EXPECT_TRUE(answers[0].result.taskPerformed);
  EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString();
}

TEST_F(RootLoop, HostileTaskTextIsRunAsWritten) {
  const QByteArray hostile = "'a \" $(touch pwned) `touch pwned` \\ \xE2\x80\x8B b'";
  runRootTask("task", "cd '" + QFile::encodeName(work.qpath()) + "' && " + appendToLog(hostile));
  ASSERT_TRUE(answered(1));
  EXPECT_TRUE(answers[0].result.taskPerformed);
  EXPECT_EQ(answers[0].log, QByteArray("a \" $(touch pwned) `touch pwned` \\ \xE2\x80\x8B b\n"));
  EXPECT_FALSE(QFileInfo::exists(work.qpath() + "/pwned"));
}

TEST_F(RootLoop, RunsItsTasksAsRootThroughTheRealSudo) {
  if (geteuid() != 0 || !QFileInfo::exists("/usr/bin/sudo")) GTEST_SKIP() << "needs root and /usr/bin/sudo";
  // Root needs no password: sudo leaves the line it is given for the loop,
  // which skips it.
  loop = loopThrough(QStringLiteral("/usr/bin/sudo"));
  runRootTask("task", "id -u >> '" + QFile::encodeName(logPath()) + "'\n");
  ASSERT_TRUE(answered(1));
  EXPECT_TRUE(answers[0].result.taskPerformed);
  EXPECT_EQ(answers[0].log.toStdString(), "0\n");
}

}  // namespace
