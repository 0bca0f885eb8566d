#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <deque>

#include <unistd.h>

#include "EventLoop.h"
#include "FakeSudo.h"
#include "PipedSudoStart.h"
#include "TempDir.h"
#include "platform/NotificationCenter.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/BashTasksManager.h"

namespace {

constexpr int kLoopWaitMs = 20000;
const QByteArray kRootPassword = "right horse \"battery\" $(staple)";

// A root task of fixed text, built on the main thread so that tasks started
// one after another reach the loop in that order.
class RootTaskScript : public BashScript {
 public:
  explicit RootTaskScript(QByteArray text) : text_(std::move(text)) {}
  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return false; }
  QByteArray buildScript() const override { return text_; }

 private:
  QByteArray text_;
};

QByteArray readWhole(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeWhole(const QString& path, const QByteArray& content) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(content);
}

// One task's answer and what the conversation folder held when it came.
struct RootTaskAnswer {
  std::string name;
  BashTaskExecutionResult result;
  bool wrapperPresent = false;
  QByteArray log;
};

class RootLoop : public testing::Test {
 public:
  void TearDown() override {
    notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
    EXPECT_TRUE(processEventsUntil([this] { return !adminStart->anyRunning(); }, kLoopWaitMs))
        << "a root loop outlived the quit notice";
  }

  std::shared_ptr<BashTasksManager> managerOver(const QString& temporaryFolder,
                                                qint64 applicationPid = QCoreApplication::applicationPid()) {
    BashSudoLauncher::Environment environment;
    environment.applicationPid = applicationPid;
    environment.standInsFolder = work.qpath() + QStringLiteral("/stand ins");
    environment.notifications = &notifications;
    return BashTasksManager::createWithRootLoop(
        [this] { return adminStart; }, TempFileManager(temporaryFolder, TempFileManager::systemRandom()), environment);
  }

  QString conversationFolder() const { return manager->sudoLauncher()->pathSettings()->conversationURL; }
  QString wrapperPath() const { return manager->sudoLauncher()->pathSettings()->scriptURL; }
  QString logPath() const { return work.qpath() + QStringLiteral("/log"); }

  // Runs a root task through the factory; its answer joins `answers`.
  void runRootTask(const std::string& name, const QByteArray& text) {
    BashTaskFactory factory(std::make_shared<RootTaskScript>(text));
    factory.completion = [this, name](const BashTaskExecutionResult& result) {
      answers.push_back({name, result, QFileInfo::exists(wrapperPath()), readWhole(logPath())});
    };
    factory.run(*manager);
  }
  // Hands the launcher a script file of ours directly, as a root start does.
  void executeInLoop(const std::string& name, const QString& scriptPath) {
    ScriptExecutionParameters parameters;
    parameters.scriptPath = scriptPath;
    parameters.useAdminPrivileges = true;
    BashTaskStartInvocation invocation(parameters);
    invocation.resultHandler = [this, name](const BashTaskExecutionResult& result) {
      answers.push_back({name, result, QFileInfo::exists(wrapperPath()), readWhole(logPath())});
    };
    manager->sudoLauncher()->execute(invocation);
  }
  QByteArray appendToLog(const char* line) const {
    return QByteArray("echo ") + line + " >> '" + QFile::encodeName(logPath()) + "'\n";
  }
  bool answered(size_t count) {
    return processEventsUntil([this, count] { return answers.size() >= count; }, kLoopWaitMs);
  }

  TempDir base;
  TempDir work;  // the loop's working folder, and the tasks' log
  FakeSudo sudo{kRootPassword};
  // What the password prompt answers, one by one; the right password when
  // nothing is left.
  std::deque<std::optional<QByteArray>> promptAnswers;
  std::shared_ptr<PipedSudoStart> adminStart = std::make_shared<PipedSudoStart>(
      sudo.program(),
      [this]() -> std::optional<QByteArray> {
        if (promptAnswers.empty()) return kRootPassword;
        auto answer = promptAnswers.front();
        promptAnswers.pop_front();
        return answer;
      },
      work.qpath());
  NotificationCenter notifications;
  std::shared_ptr<BashTasksManager> manager = managerOver(base.qpath());
  std::vector<RootTaskAnswer> answers;
};

TEST_F(RootLoop, ThreeTasksShareOnePromptRunInStartOrderAndEachIsAnsweredBeforeTheNextWrapper) {
  runRootTask("first", appendToLog("1"));
  runRootTask("second", appendToLog("2"));
  runRootTask("third", appendToLog("3"));
  ASSERT_TRUE(answered(3));

  EXPECT_EQ(adminStart->prompts(), 1);
  const QList<QByteArray> logs{"1\n", "1\n2\n", "1\n2\n3\n"};
  const std::vector<std::string> names{"first", "second", "third"};
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(names[index]);
    EXPECT_EQ(answers[index].name, names[index]);
    EXPECT_TRUE(answers[index].result.taskPerformed);
    EXPECT_FALSE(answers[index].result.errors.has_value());
    EXPECT_FALSE(answers[index].wrapperPresent) << "the next wrapper was written before this answer";
    EXPECT_EQ(answers[index].log.toStdString(), logs.at(index).toStdString());
  }
  // Each task leaves the folder without its output files.
  EXPECT_TRUE(processEventsUntil([this] { return QDir(conversationFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }));
}

TEST_F(RootLoop, ACancelledPromptFailsTheWaitingTaskThenTheCurrentOneAndTheNextTaskAsksAgain) {
  promptAnswers = {std::nullopt};
  writeWhole(work.qpath() + "/current.sh", appendToLog("current"));
  writeWhole(work.qpath() + "/waiting.sh", appendToLog("waiting"));
  executeInLoop("current", work.qpath() + "/current.sh");
  executeInLoop("waiting", work.qpath() + "/waiting.sh");
  ASSERT_TRUE(answered(2));

  EXPECT_EQ(answers[0].name, "waiting");
  EXPECT_EQ(answers[1].name, "current");
  for (const auto& answer : answers) {
    EXPECT_FALSE(answer.result.taskPerformed) << answer.name;
    EXPECT_FALSE(answer.result.errors.has_value());
  }
  // A loop still alive must not find the wrapper of a task reported as not run.
  EXPECT_TRUE(processEventsUntil([this] { return !QFileInfo::exists(wrapperPath()); }));
  EXPECT_FALSE(QFileInfo::exists(logPath()));

  runRootTask("next", appendToLog("next"));
  ASSERT_TRUE(answered(3));
  EXPECT_EQ(adminStart->prompts(), 2);
  EXPECT_TRUE(answers[2].result.taskPerformed);
  EXPECT_EQ(answers[2].log.toStdString(), "next\n");
}

TEST_F(RootLoop, AWrongPasswordFailsTheTaskWithoutRunningIt) {
  promptAnswers = {QByteArray("wrong")};
  runRootTask("refused", appendToLog("refused"));
  ASSERT_TRUE(answered(1));
  EXPECT_FALSE(answers[0].result.taskPerformed);
  EXPECT_FALSE(answers[0].result.errors.has_value());
  EXPECT_FALSE(answers[0].wrapperPresent);
  EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(RootLoop, TheTaskOutputIsReadForMarkersAndAMissingScriptIsAnError) {
  const QString marked = work.qpath() + "/marked.sh";
  writeWhole(marked, "echo ordinary output\nprintf 'ZVERROR;1;-1743\\nnot allowed\\nZVERROREND\\n' >&2\n");
  const QString plain = work.qpath() + "/plain.sh";
  writeWhole(plain, "echo nothing to report\n");
  const QString missing = work.qpath() + "/missing.sh";
  executeInLoop("marked", marked);
  executeInLoop("plain", plain);
  executeInLoop("missing", missing);
  ASSERT_TRUE(answered(3));

  for (const auto& answer : answers) EXPECT_TRUE(answer.result.taskPerformed) << answer.name;
  ASSERT_TRUE(answers[0].result.errors.has_value());
  ASSERT_EQ(answers[0].result.errors->size(), 1);
  EXPECT_EQ(answers[0].result.errors->at(0).code, -1743);
  EXPECT_EQ(answers[0].result.errors->at(0).localizedDescription.toStdString(), "not allowed");
  EXPECT_FALSE(answers[1].result.errors.has_value());
  ASSERT_TRUE(answers[2].result.errors.has_value());
  ASSERT_EQ(answers[2].result.errors->size(), 1);
  EXPECT_EQ(answers[2].result.errors->at(0).code, ENOENT);
}

// How the application side can go away under a running loop.
struct LoopEnding {
  const char* name;
  std::function<void(RootLoop&, QProcess& application)> end;
};

class RootLoopEnding : public RootLoop, public testing::WithParamInterface<LoopEnding> {};

TEST_P(RootLoopEnding, EndsTheLoopWhichRemovesTheConversationFolder) {
  QProcess application;
  application.start("/bin/sleep", {"600"});
  ASSERT_TRUE(application.waitForStarted());
  manager = managerOver(base.qpath(), application.processId());
  runRootTask("task", appendToLog("ran"));
  ASSERT_TRUE(answered(1));
  ASSERT_TRUE(answers[0].result.taskPerformed);
  ASSERT_TRUE(adminStart->anyRunning());

  GetParam().end(*this, application);
  EXPECT_TRUE(processEventsUntil([this] { return !adminStart->anyRunning(); }, kLoopWaitMs));
  EXPECT_FALSE(QFileInfo::exists(conversationFolder()));
  application.kill();
  application.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RootLoopEnding,
    testing::Values(
        LoopEnding{"QuitNotice",
                   [](RootLoop& test, QProcess&) {
                     test.notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
                   }},
        LoopEnding{"ApplicationGone",
                   [](RootLoop&, QProcess& application) {
                     application.kill();
                     application.waitForFinished();
                   }},
        LoopEnding{"FolderGone", [](RootLoop& test, QProcess&) { QDir(test.conversationFolder()).removeRecursively(); }}),
    [](const testing::TestParamInfo<LoopEnding>& info) { return std::string(info.param.name); });

TEST_F(RootLoop, QuittingBeforeAnyRootTaskRemovesTheFolderAtOnceWithoutAPrompt) {
  const QString folder = conversationFolder();
  ASSERT_TRUE(QFileInfo(folder).isDir());
  notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_EQ(adminStart->prompts(), 0);
}

TEST_F(RootLoop, ASessionFolderNamedLikeShellSyntaxChangesNothing) {
  const QString hostile = base.qpath() + QStringLiteral("/run \" $(touch pwned) `touch pwned` \\ dir");
  ASSERT_TRUE(QDir().mkpath(hostile));
  ASSERT_TRUE(QDir().mkpath(work.qpath() + QStringLiteral("/stand ins")));
  manager = managerOver(hostile);
  ASSERT_TRUE(conversationFolder().startsWith(hostile));

  runRootTask("task", appendToLog("ran") + "printf '%s' \"$PATH\" > '" + QFile::encodeName(work.qpath()) + "/path'\n");
  ASSERT_TRUE(answered(1));
  EXPECT_TRUE(answers[0].result.taskPerformed);
  EXPECT_EQ(answers[0].log.toStdString(), "ran\n");
  EXPECT_EQ(readWhole(work.qpath() + "/path").toStdString(), work.path() + "/stand ins:/usr/sbin:/usr/bin:/sbin:/bin");
  for (const QString& folder : {work.qpath(), base.qpath(), hostile, QDir::currentPath()})
    EXPECT_FALSE(QFileInfo::exists(folder + "/pwned")) << folder.toStdString();
}

TEST_F(RootLoop, RunsItsTasksAsRootThroughTheRealSudo) {
  if (geteuid() != 0 || !QFileInfo::exists("/usr/bin/sudo")) GTEST_SKIP() << "needs root and /usr/bin/sudo";
  // Root needs no password: sudo leaves the line it is given unread.
  adminStart = std::make_shared<PipedSudoStart>(
      "/usr/bin/sudo", [] { return std::optional<QByteArray>(QByteArray()); }, work.qpath());
  manager = managerOver(base.qpath());
  runRootTask("task", "id -u >> '" + QFile::encodeName(logPath()) + "'\n");
  ASSERT_TRUE(answered(1));
  EXPECT_TRUE(answers[0].result.taskPerformed);
  EXPECT_EQ(answers[0].log.toStdString(), "0\n");
}

TEST(RootLoopWithoutFolder, EveryTaskFailsWhenNoConversationFolderCanBeMade) {
  TempDir base;
  NotificationCenter notifications;
  int starts = 0;
  BashSudoLauncher::Environment environment;
  environment.temporaryPaths = TempFileManager(base.qpath() + "/missing", TempFileManager::systemRandom());
  environment.notifications = &notifications;
  environment.loopStart = [&starts](std::shared_ptr<BashScript>, std::function<void()> ended) {
    ++starts;
    ended();
  };
  auto launcher = BashSudoLauncher::create(environment);
  EXPECT_FALSE(launcher->pathSettings().has_value());

  std::vector<BashTaskExecutionResult> results;
  BashTaskStartInvocation invocation{ScriptExecutionParameters()};
  invocation.resultHandler = [&results](const BashTaskExecutionResult& result) { results.push_back(result); };
  launcher->execute(invocation);
  launcher->execute(invocation);
  ASSERT_TRUE(processEventsUntil([&results] { return results.size() == 2; }));
  for (const auto& result : results) EXPECT_FALSE(result.taskPerformed);
  EXPECT_EQ(starts, 0);
}

}  // namespace
