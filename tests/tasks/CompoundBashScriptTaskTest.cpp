#include <gtest/gtest.h>

#include <QFile>

#include "BashProcessStart.h"
#include "EventLoop.h"
#include "TempDir.h"
#include "runtime/MainThread.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/BashTaskFactoryScriptRunner.h"
#include "tasks/BashTasksManager.h"
#include "tasks/CompoundBashScript.h"
#include "tasks/CustomBashScript.h"
#include "tasks/ShellPathUtil.h"

namespace {

// A part that must be built on the main thread; its text appends a line
// naming where it was built.
class MainQueuePart : public BashScript {
 public:
  explicit MainQueuePart(QByteArray target) : target_(std::move(target)) {}
  bool requireAdminPrivileges() const override { return false; }
  bool allowBackgroundBuild() const override { return false; }
  QByteArray buildScript() const override {
    return QByteArray("echo ") + (MainThread::isCurrent() ? "main" : "elsewhere") + " >> " + ShellPathUtil::shelled(target_);
  }

 private:
  QByteArray target_;
};

class CompoundTask : public testing::Test {
 protected:
  TempDir base;
  TempDir results;
  std::shared_ptr<BashProcessStart> start = std::make_shared<BashProcessStart>();
  std::shared_ptr<BashTasksManager> manager = BashTasksManager::create(
      {[this] { return start; }, [this] { return start; }},
      TempFileManager(base.qpath(), TempFileManager::systemRandom()));
};

// The task builds the compound off the main thread; the compound waits for
// its main-thread part there, and the task runs both parts and finishes.
TEST_F(CompoundTask, WithAMainQueuePartFinishes) {
  const QByteArray target = QByteArray::fromStdString(results.file("lines"));
  auto compound = std::make_shared<CompoundBashScript>();
  compound->append(std::make_shared<MainQueuePart>(target));
  compound->append(std::make_shared<CustomBashScript>("echo second >> " + ShellPathUtil::shelled(target), false));

  std::optional<BashTaskExecutionResult> result;
  BashTaskFactory factory(compound);
  factory.completion = [&result](const BashTaskExecutionResult& answer) { result = answer; };
  factory.run(*manager);
  ASSERT_TRUE(processEventsUntil([&] { return result.has_value() && manager->tasks().isEmpty(); }));
  EXPECT_TRUE(result->taskPerformed);
  QFile lines(QString::fromStdString(results.file("lines")));
  ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
  EXPECT_EQ(lines.readAll(), "main\nsecond\n");
}

// The class operations' runner hands its scripts to tasks and passes the
// result on, errors included.
TEST_F(CompoundTask, TheFactoryRunnerPassesTheResultOn) {
  BashTaskFactoryScriptRunner runner(manager);
  std::optional<ScriptRunner::Outcome> outcome;
  runner.run(std::make_shared<CustomBashScript>("printf 'ZVERROR;1;-1743\\nrefused\\nZVERROREND\\n'", false),
             std::nullopt, [&outcome](const ScriptRunner::Outcome& answer) { outcome = answer; });
  ASSERT_TRUE(processEventsUntil([&outcome] { return outcome.has_value(); }));
  EXPECT_TRUE(outcome->taskPerformed);
  ASSERT_EQ(outcome->errors.size(), 1);
  EXPECT_EQ(outcome->errors[0].code, -1743);
  EXPECT_EQ(outcome->errors[0].localizedDescription, "refused");
}

}  // namespace
