/*
 * Takes script tasks from the building of their text to their completion and checks what happens
 * on the way. A factory or the test makes a task from a script, the manager runs it, and one of
 * two recording process starts receives its ScriptExecutionParameters. The tests process events
 * until the manager holds no more tasks, then compare what the starts recorded with what Answers
 * collected. Both starts belong to the fixture, so a test can also show that the other one, or
 * neither, was used.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <filesystem>

#include "BashProcessStart.h"
#include "EventLoop.h"
#include "FilledFileSystem.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "rootstart/RootChannel.h"
#include "runtime/MainThread.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/BashTasksManager.h"
#include "tasks/RootLoopScript.h"

namespace {

// A script of fixed text that notes where and how often it was built.
class RecordingScript : public BashScript {
 public:
  // The defaults describe a script that needs no root and may be built off the main thread.
  RecordingScript(QByteArray text, bool admin = false, bool background = true)
      : text_(std::move(text)), admin_(admin), background_(background) {}
  bool requireAdminPrivileges() const override { return admin_; }
  bool allowBackgroundBuild() const override { return background_; }
  QByteArray buildScript() const override {
    ++builds;
    builtOnMainThread = MainThread::isCurrent();
    return text_;
  }
  // Mutable because buildScript is const, and atomic because a background build writes these on
  // another thread than the one the test reads them on.
  mutable std::atomic<int> builds = 0;
  mutable std::atomic<bool> builtOnMainThread = false;

 private:
  QByteArray text_;
  bool admin_;
  bool background_;
};

class RecordingLoopScript : public RootLoopScript {
 public:
  // Without a channel the script is still a RootLoopScript, which is all the start choice cases
  // need; the folder test passes an open channel.
  explicit RecordingLoopScript(std::shared_ptr<RootChannel> channel = nullptr) : channel_(std::move(channel)) {}
  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override { return "exit 0\n"; }
  std::shared_ptr<RootChannel> rootChannel() const override { return channel_; }

 private:
  std::shared_ptr<RootChannel> channel_;
};

// What reached a task's completion, and on which thread.
struct Answers {
  // A list and not just the latest result, so that a completion called twice shows up as a size of
  // 2.
  QList<BashTaskExecutionResult> results;
  // One call on another thread turns this false for good. It is also true when no result came at
  // all, so check results as well.
  bool allOnMainThread = true;
  // The returned function keeps a pointer to this object, so the Answers must outlive every task
  // that was given it.
  BashTask::Completion completion() {
    return [this](const BashTaskExecutionResult& result) {
      allOnMainThread = allOnMainThread && MainThread::isCurrent();
      results.append(result);
    };
  }
};

class BashTasks : public testing::Test {
 protected:
  // Each manager made here shares the fixture's two starts, so their records also cover tasks run
  // by a manager over another folder. The lambdas hold the fixture's pointer and look the start up
  // when called.
  std::shared_ptr<BashTasksManager> managerOver(const QString& temporaryFolder) {
    return BashTasksManager::create({[this] { return appleScriptStart; }, [this] { return sudoShellStart; }},
                                    TempFileManager(temporaryFolder, TempFileManager::systemRandom()));
  }
  // Waits until the manager has let every task go.
  static bool allFinished(const BashTasksManager& manager) {
    return processEventsUntil([&manager] { return manager.tasks().isEmpty(); });
  }

  TempDir base;
  // Told to report twice, so each test that counts answers from this start also checks that a
  // repeated report is not passed on.
  std::shared_ptr<BashProcessStart> appleScriptStart = std::make_shared<BashProcessStart>(/*reportTwice=*/true);
  std::shared_ptr<BashProcessStart> sudoShellStart = std::make_shared<BashProcessStart>();
  // Declared last because its initialiser uses base; it is also destroyed first, while the folder
  // and the starts still exist.
  std::shared_ptr<BashTasksManager> manager = managerOver(base.qpath());
};

TEST_F(BashTasks, RunsTheBytesWrittenAndAnswersOnceOnTheMainThreadThenRemovesTheFolder) {
  TempDir work;
  // A name that is no UTF-8: the script must reach bash byte for byte.
  const QByteArray target = QFile::encodeName(work.qpath()) + "/caf\xE9 \xFF";
  // The doubled backslashes leave \n for bash's printf to turn into line breaks. The marker goes
  // to standard error, so finding its error below shows that this stream is captured too.
  const QByteArray text = "touch -- '" + target +
                          "'\n"
                          "printf 'ZVERROR;1;-1743\\nnot allowed\\nZVERROREND\\n' >&2\n";
  Answers answers;
  BashTaskFactory factory(std::make_shared<RecordingScript>(text));
  factory.completion = answers.completion();
  factory.run(*manager);

  ASSERT_TRUE(allFinished(*manager));
  processEventsFor(50);  // a second result, if one got through, would arrive now
  ASSERT_EQ(answers.results.size(), 1);
  EXPECT_TRUE(answers.allOnMainThread);
  // An error in the output does not undo this: the script ran, so the task counts as performed and
  // carries the error beside it.
  EXPECT_TRUE(answers.results[0].taskPerformed);
  EXPECT_FALSE(answers.results[0].timedOut);
  ASSERT_TRUE(answers.results[0].errors.has_value());
  ASSERT_EQ(answers.results[0].errors->size(), 1);
  EXPECT_EQ(answers.results[0].errors->at(0).code, -1743);
  EXPECT_EQ(answers.results[0].errors->at(0).localizedDescription, "not allowed");
  EXPECT_TRUE(std::filesystem::exists(target.toStdString())) << "the name arrives byte for byte";

  ASSERT_EQ(appleScriptStart->started().size(), 1);
  const ScriptExecutionParameters parameters = appleScriptStart->started()[0];
  const QString folder = QFileInfo(parameters.scriptPath).path();
  EXPECT_EQ(QFileInfo(folder).path(), base.qpath());
  EXPECT_EQ(QFileInfo(parameters.scriptPath).fileName(), "script.sh");
  EXPECT_EQ(parameters.outputPath, folder + "/output.txt");
  EXPECT_TRUE(appleScriptStart->startedOnMainThread());
  EXPECT_FALSE(QFileInfo::exists(folder));
}

// A task's folder is named after this process, so that a later start can
// tell it was left behind. The root shell loop, whose text root gets from
// memory, gets no folder at all: none is left while it lives.
TEST_F(BashTasks, TaskFoldersNameThisProcessAndTheRootLoopGetsNone) {
  BashTaskFactory task(std::make_shared<RecordingScript>("exit 0\n", /*admin=*/true));
  // Without this a root script would go to sudoShellStart, and appleScriptStart would record only
  // the loop.
  task.forceAppleScriptStart = true;
  task.run(*manager);
  BashTaskFactory loop(std::make_shared<RecordingLoopScript>(RootChannel::open("greeting\n")));
  loop.run(*manager);
  ASSERT_TRUE(allFinished(*manager));

  ASSERT_EQ(appleScriptStart->started().size(), 2);
  for (const ScriptExecutionParameters& parameters : appleScriptStart->started()) {
    // The channel tells the two starts apart, so the test does not depend on which came first.
    if (parameters.rootChannel) {
      EXPECT_EQ(parameters.scriptPath, QString());
      EXPECT_EQ(parameters.outputPath, QStringLiteral("/dev/null"));
      EXPECT_EQ(parameters.scriptText, "exit 0\n");
    } else {
      const QString folderName = QFileInfo(QFileInfo(parameters.scriptPath).path()).fileName();
      // Only the length of the prefix is used here; its text is not compared. The split needs
      // parts without hyphens of their own: "a-b-c-d-e-f" gives six, with the pid at index 1.
      const QStringList mark = folderName.mid(qsizetype(qstrlen("trevant-task-"))).split(u'-');
      // The pid namespace, the pid, its start tick, the time namespace, the
      // user and a random part.
      ASSERT_EQ(mark.size(), 6) << folderName.toStdString();
      EXPECT_EQ(mark[1], QString::number(getpid())) << folderName.toStdString();
    }
  }
  // Hidden entries are included, so a leftover whose name begins with a dot would fail this too.
  EXPECT_TRUE(QDir(base.qpath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(BashTasks, ASecondStartDoesNothing) {
  auto script = std::make_shared<RecordingScript>("exit 0\n");
  // Made by hand and not by a factory, so that the test holds the very object it starts again.
  auto task = std::make_shared<BashTask>(script, appleScriptStart, manager->temporaryPaths());
  Answers answers;
  task->setCompletion(answers.completion());
  manager->start(task);
  manager->start(task);
  // This start bypasses the manager, so the task itself has to ignore it.
  task->start({});

  ASSERT_TRUE(allFinished(*manager));
  processEventsFor(50);
  EXPECT_EQ(script->builds, 1);
  EXPECT_EQ(appleScriptStart->started().size(), 1);
  EXPECT_EQ(answers.results.size(), 1);
}

TEST_F(BashTasks, TheTextIsBuiltWhereTheScriptAllows) {
  for (const bool background : {false, true}) {
    auto script = std::make_shared<RecordingScript>("exit 0\n", false, background);
    Answers answers;
    BashTaskFactory factory(script);
    factory.completion = answers.completion();
    factory.run(*manager);
    ASSERT_TRUE(allFinished(*manager));
    // With background false the text must be built on the main thread; with true it must be built
    // off it, not merely be allowed to.
    EXPECT_EQ(script->builtOnMainThread, !background) << "background build allowed: " << background;
    EXPECT_EQ(answers.results.size(), 1);
  }
}

TEST_F(BashTasks, TwoTasksAtOnceGetFoldersOfTheirOwn) {
  // Both tasks are handed over before the test waits for either. Each factory is gone after its
  // own statement, so a task must not need it any longer.
  for (int index = 0; index < 2; ++index) BashTaskFactory(std::make_shared<RecordingScript>("exit 0\n")).run(*manager);
  ASSERT_TRUE(allFinished(*manager));
  const auto started = appleScriptStart->started();
  ASSERT_EQ(started.size(), 2);
  EXPECT_NE(QFileInfo(started[0].scriptPath).path(), QFileInfo(started[1].scriptPath).path());
}

TEST_F(BashTasks, AFolderThatCannotBeMadeIsTheOneErrorAndNothingStarts) {
  // A plain file stands where a parent folder is needed, so making anything below it fails with
  // ENOTDIR, even for root, whom permission bits would not stop.
  base.writeFile("plain");
  auto blocked = managerOver(QString::fromStdString(base.file("plain/below")));
  Answers answers;
  BashTaskFactory factory(std::make_shared<RecordingScript>("exit 0\n"));
  factory.completion = answers.completion();
  factory.run(*blocked);

  ASSERT_TRUE(allFinished(*blocked));
  // An empty task list is not taken as proof that the completion has run, so the answer is awaited
  // too before results[0] is read.
  ASSERT_TRUE(processEventsUntil([&answers] { return !answers.results.isEmpty(); }));
  EXPECT_TRUE(answers.allOnMainThread);
  EXPECT_FALSE(answers.results[0].taskPerformed);
  EXPECT_FALSE(answers.results[0].timedOut);
  ASSERT_TRUE(answers.results[0].errors.has_value());
  ASSERT_EQ(answers.results[0].errors->size(), 1);
  // The error's code is the plain errno value of the failed step.
  EXPECT_EQ(answers.results[0].errors->at(0).code, ENOTDIR);
  EXPECT_TRUE(appleScriptStart->started().isEmpty());
  EXPECT_TRUE(sudoShellStart->started().isEmpty());
}

// A script that does not reach a full disk whole is an error, and nothing
// starts: an empty script would run and answer as if it had done its work.
TEST_F(BashTasks, AScriptThatCannotBeWrittenWholeStartsNothing) {
  ScratchMount disk(base.path(), "1m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  auto onFullDisk = managerOver(QString::fromStdString(disk.path()));
  // Declared after the mount and the manager, so it is destroyed before them and the mount goes
  // last.
  FilledFileSystem full(disk.path());
  Answers answers;
  BashTaskFactory factory(std::make_shared<RecordingScript>("exit 0\n"));
  factory.completion = answers.completion();
  factory.run(*onFullDisk);

  ASSERT_TRUE(allFinished(*onFullDisk));
  ASSERT_TRUE(processEventsUntil([&answers] { return !answers.results.isEmpty(); }));
  EXPECT_FALSE(answers.results[0].taskPerformed);
  ASSERT_TRUE(answers.results[0].errors.has_value());
  ASSERT_EQ(answers.results[0].errors->size(), 1);
  EXPECT_TRUE(answers.results[0].errors->at(0).localizedDescription.contains("No space left on device"))
      << answers.results[0].errors->at(0).localizedDescription.toStdString();
  EXPECT_TRUE(appleScriptStart->started().isEmpty());
  EXPECT_TRUE(sudoShellStart->started().isEmpty());
}

struct StartChoice {
  // Used only for a RecordingScript; a loop script decides this for itself, and its rows are set
  // to true to match.
  bool admin;
  bool forced;
  bool loopScript;
  BashTaskStartKind kind;
  // Follows the need for root and not the chosen start: it stays "adm" when a root script is
  // forced onto the AppleScript start.
  const char* secondHandlerString;
};

// Only the third row gives sudoShell: a script that needs root, is not forced and is not the loop.
// Changing either of the last two brings appleScript back.
const StartChoice kStartChoices[] = {
    {false, false, false, BashTaskStartKind::appleScript, ""},
    {false, true, false, BashTaskStartKind::appleScript, ""},
    {true, false, false, BashTaskStartKind::sudoShell, "adm"},
    {true, true, false, BashTaskStartKind::appleScript, "adm"},
    {true, false, true, BashTaskStartKind::appleScript, "adm"},
    {true, true, true, BashTaskStartKind::appleScript, "adm"},
};

// WithParamInterface adds just the parameter, as BashTasks already derives from testing::Test and
// TestWithParam would bring in a second one.
class BashTaskStartChoice : public BashTasks, public testing::WithParamInterface<StartChoice> {};

TEST_P(BashTaskStartChoice, RootLoopOnlyForRootScriptsThatAreNotTheLoopItself) {
  const StartChoice& choice = GetParam();
  std::shared_ptr<BashScript> script;
  if (choice.loopScript)
    script = std::make_shared<RecordingLoopScript>();
  else
    script = std::make_shared<RecordingScript>("exit 0\n", choice.admin);
  // The choice is checked on its own first, then through a real run, which shows that the factory
  // acts on it.
  EXPECT_EQ(BashTaskFactory::chooseStartBehaviour(*script, choice.forced), choice.kind);

  BashTaskFactory factory(script);
  factory.forceAppleScriptStart = choice.forced;
  factory.run(*manager);
  ASSERT_TRUE(allFinished(*manager));

  const auto& chosen = choice.kind == BashTaskStartKind::sudoShell ? sudoShellStart : appleScriptStart;
  const auto& other = choice.kind == BashTaskStartKind::sudoShell ? appleScriptStart : sudoShellStart;
  ASSERT_EQ(chosen->started().size(), 1);
  EXPECT_TRUE(other->started().isEmpty());
  const ScriptExecutionParameters parameters = chosen->started()[0];
  // The order matters, as handlers receive these by position: script path, "adm" or empty, the
  // prompt, output path.
  EXPECT_EQ(parameters.handlerArguments(),
            (QStringList{parameters.scriptPath, QString::fromLatin1(choice.secondHandlerString),
                         ScriptExecutionParameters::getAppName() + " wants to make changes.", parameters.outputPath}));
}

// With no name function the cases are numbered from 0, so a failure ending in /2 is the sudoShell
// row.
INSTANTIATE_TEST_SUITE_P(Cases, BashTaskStartChoice, testing::ValuesIn(kStartChoices));

// Parameters nobody filled in must not ask for root, and their output path is one that discards
// what is written.
TEST(ScriptExecutionParameters, DefaultsToNoScriptNoRootAndNoOutput) {
  const ScriptExecutionParameters parameters;
  EXPECT_TRUE(parameters.scriptPath.isEmpty());
  EXPECT_FALSE(parameters.useAdminPrivileges);
  EXPECT_EQ(parameters.outputPath, "/dev/null");
}

}  // namespace
