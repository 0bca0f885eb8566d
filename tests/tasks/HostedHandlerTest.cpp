/*
 * Runs bash scripts through a handler that AppleScriptsManager2 installs in a scripts folder, and
 * checks what comes back, what is left on disk and where a password could show. Apart from the
 * install test, a test builds a configuration, a runner on it, a manager on the runner, then
 * starts scripts and turns the event loop until the result has come and the manager's task list is
 * empty. The fixture's temporary folder holds what they share: the fake sudo, its password file,
 * the home, the temporary files and the installed handler. The runner is declared before the
 * manager, which keeps a reference to it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>

#include "EventLoop.h"
#include "HostedRootLoop.h"
#include "QtMessages.h"
#include "TempDir.h"
#include "foundation/PathsGenerator.h"
#include "runtime/MainThread.h"
#include "tasks/BashTaskAppleScriptStart.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/BashTasksManager.h"
#include "tasks/UnavailableBashTaskStart.h"

namespace {

// A script of fixed text.
class FixedTextScript : public BashScript {
 public:
  FixedTextScript(QByteArray text, bool admin) : text_(std::move(text)), admin_(admin) {}
  bool requireAdminPrivileges() const override { return admin_; }
  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override { return text_; }

 private:
  QByteArray text_;
  bool admin_;
};

// A file that cannot be opened reads as empty, the same as an empty one. Callers that poll for a
// file still to come, or read the /proc entry of a process that may just have gone, rely on this.
QByteArray readAllOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT in here returns from this helper alone; the calling test goes on. An existing file is
// truncated, and a link at the path is written through to its target.
void writeExecutable(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  // Closed before anyone runs it: the text is flushed, and Linux refuses to execute a file that is
  // still open for writing.
  file.close();
  ::chmod(QFile::encodeName(path).constData(), 0755);
}

class HostedHandler : public testing::Test {
 protected:
  void SetUp() override {
    // The scripts folder is named here but not made, unlike tmp and home, so the runs also cover a
    // first install.
    scriptsFolder_ = root_.qpath() + "/data/Trevant/Application Scripts";
    QDir().mkpath(root_.qpath() + "/tmp");
    QDir().mkpath(root_.qpath() + "/home");
    // A sudo that demands -S, reads one line and runs the command only when
    // the line is the password in its file.
    passwordFile_ = root_.qpath() + "/sudo-password";
    // The spaces around $* let -S match as a whole word in any position. IFS= and -r keep blanks
    // and backslashes of the password line, and the quoted right side is compared literally, not
    // as a pattern. The loop then drops arguments up to --, so "-S -- bash x" leaves "bash x",
    // which exec runs in the same process. The user does not change: a script "run as root" here
    // keeps the test's own uid.
    writeExecutable(root_.qpath() + "/sudo",
                    "#!/bin/bash\n"
                    "[[ \" $* \" == *' -S '* ]] || exit 1\n"
                    "IFS= read -r line || exit 1\n"
                    "[[ $line == \"$(cat '" +
                        passwordFile_.toUtf8() +
                        "')\" ]] || exit 1\n"
                        "while [[ $# -gt 0 && $1 != -- ]]; do shift; done\n"
                        "shift\n"
                        "exec \"$@\"\n");
    setSudoPassword("right password");
  }

  // The fake sudo reads this file at each call, so a new password counts from the next run on. No
  // newline is needed, as the script's command substitution would drop it.
  void setSudoPassword(const QByteArray& password) {
    QFile file(passwordFile_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(password);
  }

  // Without a text the built handler is unpacked; with one, that text is answered whichever script
  // is asked for, which lets a test choose what the handler replies. The text is captured by
  // value, so the configuration may outlive this call.
  AppleScriptsManager2::Configuration configuration(std::optional<QByteArray> handlerText = std::nullopt) const {
    AppleScriptsManager2::Configuration configuration;
    configuration.scriptsFolder = scriptsFolder_;
    if (handlerText) {
      configuration.unpack = [handlerText](const AppleScript&, const QString&) { return handlerText; };
    } else {
      configuration.unpack = &AppleScriptsManager2::Configuration::unpackBuiltHandler;
    }
    configuration.environment.standInsFolder = QStringLiteral(TREVANT_STANDINS_DIR);
    configuration.environment.sudoProgram = root_.qpath() + "/sudo";
    configuration.environment.home = root_.qpath() + "/home";
    configuration.environment.lang = QStringLiteral("C.UTF-8");
    return configuration;
  }

  QString installedPath() const { return scriptsFolder_ + "/VestrelLaunchScript.scpt"; }

  // Offers the manager two ways to start, the hosted one first and the unavailable one after it.
  // The runner is captured by reference and must outlive the manager; the process table is copied,
  // but what a test's own table captures by reference must live as long.
  std::shared_ptr<BashTasksManager> managerFor(AppleScriptsManager2& runner,
                                               BashTaskAppleScriptStart::ProcessTable table = {}) {
    if (!table) table = [] { return BSDProcess::allProcesses(); };
    auto hosted = [&runner, table]() -> std::shared_ptr<BashTaskStartBehaviour> {
      return std::make_shared<BashTaskAppleScriptStart>(runner, table, std::chrono::milliseconds(10));
    };
    auto unavailable = []() -> std::shared_ptr<BashTaskStartBehaviour> {
      return std::make_shared<UnavailableBashTaskStart>();
    };
    // The temporary files go below the test's folder, where the search for a leaked password also
    // looks.
    return BashTasksManager::create({hosted, unavailable},
                                    TempFileManager(root_.qpath() + "/tmp", TempFileManager::systemRandom()));
  }

  // Runs a script through the hosted handler, forced even when it needs root.
  std::shared_ptr<QList<BashTaskExecutionResult>> run(BashTasksManager& manager, const QByteArray& text,
                                                      bool admin = false, std::optional<double> timeout = {}) {
    // The list is shared with the completion, so a late call still finds it alive after the test
    // has dropped its copy. It appends instead of overwriting, so a completion called twice shows
    // as a size of 2.
    auto results = std::make_shared<QList<BashTaskExecutionResult>>();
    BashTaskFactory factory(std::make_shared<FixedTextScript>(text, admin));
    factory.forceAppleScriptStart = true;
    factory.timeout = timeout;
    factory.completion = [results](const BashTaskExecutionResult& result) { results->append(result); };
    factory.run(manager);
    return results;
  }

  // A result and the end of its task are separate events: after a time-out the result is there
  // while the task is still listed. Tests therefore wait for both.
  static bool allEnded(BashTasksManager& manager) { return manager.tasks().isEmpty(); }

  TempDir root_;
  QString scriptsFolder_;
  QString passwordFile_;
};

TEST_F(HostedHandler, RunsTheScriptWithTheStandInsAndReportsItsMarkers) {
  AppleScriptsManager2 runner(configuration());
  auto manager = managerFor(runner);
  auto results = run(*manager,
                     "osascript -e 'error \"refused here\" number -1743' 2>/dev/null\n"
                     "printf 'ZVERROR;1;7\\nfrom bash\\nZVERROREND\\n' >&2\n"
                     "[[ $(command -v open) == " TREVANT_STANDINS_DIR "/open ]] || echo 'ZVERROR;1;9' >&2\n");
  ASSERT_TRUE(processEventsUntil([&] { return results->size() == 1 && allEnded(*manager); }));
  EXPECT_TRUE(results->at(0).taskPerformed);
  EXPECT_FALSE(results->at(0).timedOut);
  ASSERT_TRUE(results->at(0).errors.has_value());
  ASSERT_EQ(results->at(0).errors->size(), 1);
  EXPECT_EQ(results->at(0).errors->at(0).code, 7);
  EXPECT_FALSE(QFileInfo::exists(installedPath())) << "removed after the answer";
}

TEST_F(HostedHandler, AnAlteredOrRedirectedHandlerIsWrittenAgainAndRemovedAfterItsLastUse) {
  AppleScriptsManager2 runner(configuration());
  // Unpacked afresh as the reference: whatever was planted, the installed file must equal these
  // bytes.
  const QByteArray built = *AppleScriptsManager2::Configuration::unpackBuiltHandler(
      AppleScriptsManager2::launchScript(), QStringLiteral(":/protected/astask3.db"));
  // The target of the planted link. Its text is compared again after the installs, which would
  // show a handler written through the link instead of in its place.
  const QString decoy = root_.qpath() + "/decoy";
  writeExecutable(decoy, "#!/bin/bash\necho 1\n");

  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"altered file", [&] { writeExecutable(installedPath(), "#!/bin/bash\necho 1\n"); }},
      {"link to another file", [&] { QFile::link(decoy, installedPath()); }},
      {"nothing there", [] {}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    QDir().mkpath(scriptsFolder_);
    item.plant();
    QList<std::optional<QString>> installed;
    // Two installs count as two uses, so the file must survive the first release and go with the
    // second. No events are processed before the answers are counted, so install has to answer
    // before it returns.
    for (int use = 0; use < 2; ++use)
      runner.install(AppleScriptsManager2::launchScript(), {}, [&](std::optional<QString> path) { installed.append(path); });
    ASSERT_EQ(installed.size(), 2);
    ASSERT_EQ(installed[0], installedPath());
    EXPECT_FALSE(QFileInfo(installedPath()).isSymLink());
    EXPECT_EQ(readAllOf(installedPath()), built);
    // Qt's permission bits are hexadecimal digits, not octal: 0x0070 is the group and 0x0007 the
    // others. A folder of mode 0755 would leave 0x0055 here, one of mode 0700 leaves 0.
    EXPECT_EQ(QFileInfo(scriptsFolder_).permissions() & 0x0077, 0) << "the folder is the user's alone";
    EXPECT_EQ(readAllOf(decoy), "#!/bin/bash\necho 1\n");

    runner.releaseInstalled(installedPath());
    EXPECT_TRUE(QFileInfo::exists(installedPath())) << "one use is left";
    runner.releaseInstalled(installedPath());
    EXPECT_FALSE(QFileInfo::exists(installedPath()));
  }
}

TEST_F(HostedHandler, OverlappingRunsAllPerformAndTheLastRemovesTheHandler) {
  AppleScriptsManager2 runner(configuration());
  auto manager = managerFor(runner);
  QList<std::shared_ptr<QList<BashTaskExecutionResult>>> runs;
  // All four are started before the event loop turns, so they share one installed file. Each
  // script reports its own index as the error code, which would show results handed to the wrong
  // run.
  for (int index = 0; index < 4; ++index)
    runs.append(run(*manager, "echo 'ZVERROR;1;" + QByteArray::number(index) + "' >&2\necho ZVERROREND >&2\n"));
  ASSERT_TRUE(processEventsUntil([&] {
    return allEnded(*manager) && std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r->size() == 1; });
  }));
  for (int index = 0; index < runs.size(); ++index) {
    const BashTaskExecutionResult& result = runs[index]->at(0);
    EXPECT_TRUE(result.taskPerformed);
    ASSERT_TRUE(result.errors.has_value());
    EXPECT_EQ(result.errors->at(0).code, index);
  }
  EXPECT_FALSE(QFileInfo::exists(installedPath()));
}

TEST_F(HostedHandler, TheTimeOutIsReportedOnceAndTheProcessLeftRunning) {
  AppleScriptsManager2 runner(configuration());
  auto manager = managerFor(runner);
  const QString go = root_.qpath() + "/go";
  auto results = run(*manager,
                     "echo $$ > '" + root_.qpath().toUtf8() +
                         "/pid'\n"
                         "while [[ ! -e '" +
                         go.toUtf8() +
                         "' ]]; do sleep 0.02; done\n"
                         "echo 'ZVERROR;1;3' >&2; echo ZVERROREND >&2\n",
                     false, 0.05);
  ASSERT_TRUE(processEventsUntil([&] { return !results->isEmpty(); }));
  ASSERT_EQ(results->size(), 1);
  EXPECT_TRUE(results->at(0).timedOut);
  EXPECT_TRUE(results->at(0).taskPerformed);
  // No errors at all, rather than an empty list: the script has not yet written its closing marker
  // when the time-out is reported.
  EXPECT_FALSE(results->at(0).errors.has_value());
  // On a busy machine the time-out may come before bash wrote its pid.
  ASSERT_TRUE(processEventsUntil([&] { return !readAllOf(root_.qpath() + "/pid").trimmed().isEmpty(); }));
  const QByteArray pid = readAllOf(root_.qpath() + "/pid").trimmed();
  EXPECT_TRUE(QFileInfo::exists("/proc/" + QString::fromLatin1(pid))) << "the script still runs";
  EXPECT_FALSE(allEnded(*manager));

  writeExecutable(go, "");
  ASSERT_TRUE(processEventsUntil([&] { return allEnded(*manager); }));
  // The extra turns give a second completion time to arrive; counting at once could miss one still
  // queued.
  processEventsFor(50);
  EXPECT_EQ(results->size(), 1) << "the later end reaches nobody";
}

// Replies that name no process of ours end the run at once, unperformed; a
// zombie has ended. While the process table cannot be read, the process
// counts as running.
TEST_F(HostedHandler, RepliesThatNameNoRunningProcess) {
  // The child ends at once and is not waited for until the end of the test, so it stays a zombie
  // and its pid cannot be given to another process. _exit keeps it from running the test program's
  // exit handlers.
  const pid_t zombie = fork();
  ASSERT_GE(zombie, 0);
  if (zombie == 0) _exit(0);
  ASSERT_TRUE(processEventsUntil([&] {
    // In /proc's stat the state letter follows the name in parentheses, so ") Z " means that the
    // child has ended and is unreaped.
    const QByteArray stat = readAllOf(QStringLiteral("/proc/%1/stat").arg(zombie));
    return stat.contains(") Z ");
  }));

  struct Case {
    const char* what;
    QByteArray handler;
    bool performed;
  };
  // What the handler prints is taken as the pid of the started script. In "an error" the 12 looks
  // like a pid, but the exit status 1 outweighs it.
  const Case cases[] = {
      {"zero", "#!/bin/bash\necho 0\n", false},
      {"negative", "#!/bin/bash\necho -1\n", false},
      {"nothing", "#!/bin/bash\ntrue\n", false},
      {"an error", "#!/bin/bash\necho 12; exit 1\n", false},
      {"a zombie", "#!/bin/bash\necho " + QByteArray::number(zombie) + "\n", true},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    AppleScriptsManager2 runner(configuration(item.handler));
    // The table starts unreadable for the zombie alone. After more than three failed reads there
    // must still be no result; once it can be read, the zombie counts as ended and the run as
    // performed.
    bool tableReadable = item.performed ? false : true;
    int tableReads = 0;
    auto manager = managerFor(runner, [&]() -> std::optional<QList<BSDProcess::Record>> {
      ++tableReads;
      if (!tableReadable) return std::nullopt;
      return BSDProcess::allProcesses();
    });
    auto results = run(*manager, "true\n");
    if (item.performed) {
      ASSERT_TRUE(processEventsUntil([&] { return tableReads > 3; }));
      EXPECT_TRUE(results->isEmpty()) << "an unreadable table is no end";
      tableReadable = true;
    }
    ASSERT_TRUE(processEventsUntil([&] { return results->size() == 1 && allEnded(*manager); }));
    EXPECT_EQ(results->at(0).taskPerformed, item.performed);
    EXPECT_FALSE(results->at(0).timedOut);
  }
  waitpid(zombie, nullptr, 0);
}

// The root path with a fake sudo: the right password runs the script (and
// nothing of it may read the password), a wrong one and a cancel do not.
TEST_F(HostedHandler, AdministratorRunsNeedTheRightPassword) {
  // Quotes, a backslash, blanks and a command substitution: if a shell on the way expanded the
  // password, it would create a file named pwned, which is looked for in the test's folder and in
  // the home.
  const QByteArray password = "s3cr\"et $(touch pwned) 'x' \\ end";
  setSudoPassword(password);
  struct Case {
    const char* what;
    std::optional<QByteArray> answer;
    bool performed;
  };
  const Case cases[] = {
      {"right", password, true},
      {"wrong", QByteArray("not it"), false},
      {"cancel", std::nullopt, false},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    AppleScriptsManager2 runner(configuration());
    auto prompt = ScriptedAdminPrompt::answering({item.answer});
    runner.setAdminPasswordPrompt(prompt);
    auto manager = managerFor(runner);
    const QString ran = root_.qpath() + "/ran";
    // The three cases share one folder, so the right password's file would otherwise make the next
    // two look performed.
    QFile::remove(ran);
    // The read takes whatever is left on the script's standard input for up to a second. If the
    // password line were still there, it would end up in the file leaked.
    auto results = run(*manager,
                       "read -r -t 1 leftover && echo \"$leftover\" > '" + root_.qpath().toUtf8() +
                           "/leaked'\n"
                           "id -u > '" +
                           ran.toUtf8() + "'\n",
                       true);
    ASSERT_TRUE(processEventsUntil([&] { return results->size() == 1 && allEnded(*manager); }));
    EXPECT_EQ(results->at(0).taskPerformed, item.performed);
    EXPECT_EQ(QFileInfo::exists(ran), item.performed);
    EXPECT_FALSE(QFileInfo::exists(root_.qpath() + "/leaked"));
    EXPECT_FALSE(QFileInfo::exists(root_.qpath() + "/pwned"));
    EXPECT_FALSE(QFileInfo::exists(root_.qpath() + "/home/pwned"));
    // One request in each case: a wrong password ends the run instead of asking again.
    ASSERT_EQ(prompt->requests.size(), 1u);
    EXPECT_FALSE(prompt->requests[0].prompt.isEmpty());
    for (const auto& buffer : prompt->handedOut) EXPECT_TRUE(buffer->empty()) << "the buffer is wiped";
    EXPECT_FALSE(QFileInfo::exists(installedPath()));
  }
}

// Every readable trace a run leaves or shows while it runs: command lines and
// environments of all processes, the files of the run.
bool anyProcessShows(const QByteArray& secret) {
  // Folders of /proc that are no process have no such files and read as empty, as do processes
  // whose files may not be read; neither counts as showing the secret.
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    for (const char* part : {"/cmdline", "/environ"}) {
      if (readAllOf("/proc/" + pid + part).contains(secret)) return true;
    }
  }
  return false;
}

bool anyFileUnderShows(const QString& folder, const QByteArray& secret) {
  for (const QFileInfo& entry :
       QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    // Links are skipped before isDir is asked, since that follows them: the search could otherwise
    // leave the folder or go round in a loop.
    if (entry.isSymLink()) continue;
    if (entry.isDir() ? anyFileUnderShows(entry.filePath(), secret) : readAllOf(entry.filePath()).contains(secret))
      return true;
  }
  return false;
}

TEST_F(HostedHandler, APasswordNeverShowsInProcessesOrFiles) {
  // Made from the pid and the time, so that a match in the data folder, which outlives the test,
  // cannot stem from an earlier run.
  const QByteArray password = "unique-" + QByteArray::number(qint64(getpid())) + "-" +
                              QByteArray::number(QDateTime::currentMSecsSinceEpoch());
  setSudoPassword(password);
  AppleScriptsManager2 runner(configuration());
  auto prompt = ScriptedAdminPrompt::answering({password});
  runner.setAdminPasswordPrompt(prompt);
  auto manager = managerFor(runner);
  const QString go = root_.qpath() + "/go";
  const QString started = root_.qpath() + "/started";
  // The application has no log file of its own: what it logs goes through
  // Qt's message handler, and a log file would live in its data folder.
  const QStringList logged = qtMessagesDuring([&] {
    auto results = run(*manager,
                       "touch '" + started.toUtf8() +
                           "'\n"
                           "while [[ ! -e '" +
                           go.toUtf8() + "' ]]; do sleep 0.02; done\n",
                       true);
    // The script now waits for the go file, so the processes are searched while it is certainly
    // running. A failed ASSERT leaves just this lambda, and the checks after it still run.
    ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(started); }));
    EXPECT_FALSE(anyProcessShows(password)) << "while the script runs as root";
    writeExecutable(go, "");
    ASSERT_TRUE(processEventsUntil([&] { return results->size() == 1 && allEnded(*manager); }));
    EXPECT_TRUE(results->at(0).taskPerformed);
    EXPECT_FALSE(anyProcessShows(password));
  });
  EXPECT_FALSE(logged.join('\n').toUtf8().contains(password)) << "the log";
  QFile::remove(passwordFile_);  // the fake sudo's own copy
  EXPECT_FALSE(anyFileUnderShows(root_.qpath(), password));
  const QString dataFolder = PathsGenerator::GetInstance().buildApplicationFolderPathInApplicationSupport();
  // An empty path would make QDir search the current folder, and the check below would pass
  // without having looked at the data folder.
  ASSERT_FALSE(dataFolder.isEmpty());
  EXPECT_FALSE(anyFileUnderShows(dataFolder, password)) << "the application's data folder";
  EXPECT_TRUE(prompt->handedOut.at(0)->empty());
}

}  // namespace
