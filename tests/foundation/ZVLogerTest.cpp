/*
 * Checks a logger that gathers messages in memory and writes them to its file after a delay. Most
 * tests hand it a scheduler that only stores the work, so nothing is written until the test calls
 * saves.runAll() or save(), and no clock or thread takes part. The last two tests use threads: one
 * goes through the logger's default scheduler, the other runs each scheduled write on a thread of
 * its own against explicit saves. Each write replaces the file with the lines kept so far.
 */
#include "foundation/ZVLoger.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

#include <filesystem>
#include <thread>

#include "EventLoop.h"
#include "TempDir.h"

namespace {

using namespace std::chrono_literals;

// Holds scheduled writes until the test runs them.
class HeldSaves {
 public:
  // The returned function refers to this object, so HeldSaves must still exist whenever a logger
  // schedules a write.
  ZVLoger::Scheduler scheduler() {
    return [this](ZVLoger::Duration delay, std::function<void()> work) {
      delays_.push_back(delay);
      work_.push_back(std::move(work));
    };
  }
  // Counts the writes scheduled since the start; runAll does not lower it, so a second delay shows
  // as 2.
  size_t scheduledCount() const { return delays_.size(); }
  // Needs at least one scheduled write, since back() on an empty vector is undefined.
  ZVLoger::Duration lastDelay() const { return delays_.back(); }
  // Runs and forgets every write scheduled so far.
  void runAll() {
    // A local list, so the closures and whatever they keep alive are released on return. The test
    // that drops its logger relies on this.
    std::vector<std::function<void()>> work;
    // Work scheduled by a running save lands in work_ and waits for the next runAll, leaving the
    // loop below undisturbed.
    work.swap(work_);
    for (auto& save : work) save();
  }

 private:
  std::vector<ZVLoger::Duration> delays_;
  std::vector<std::function<void()>> work_;
};

// Gives nullopt when the file cannot be opened, which keeps a missing file apart from an empty
// one.
std::optional<QString> fileText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

class ZVLogerTest : public ::testing::Test {
 protected:
  std::shared_ptr<ZVLoger> makeLogger(const QString& path, bool includingDate = false,
                                      size_t maxKeptLines = ZVLoger::kDefaultMaxKeptLines) {
    return ZVLoger::create(path, includingDate, maxKeptLines, ZVLoger::kDefaultSaveDelay, saves.scheduler());
  }

  TempDir dir;
  const QString logPath = dir.qpath() + "/trace.log";
  HeldSaves saves;
};

TEST_F(ZVLogerTest, MessagesWithinOneDelayShareOneWrite) {
  const auto logger = makeLogger(logPath);
  logger->addWithMessage("first");
  logger->addWithMessage("second");
  logger->addWithMessage("third");
  ASSERT_EQ(saves.scheduledCount(), 1u);
  EXPECT_EQ(saves.lastDelay(), 1000ms);
  EXPECT_TRUE(logger->needSave());
  EXPECT_FALSE(fileText(logPath).has_value());  // nothing before the delay has passed

  saves.runAll();
  EXPECT_EQ(fileText(logPath), "first\nsecond\nthird");
  EXPECT_FALSE(logger->needSave());
}

TEST_F(ZVLogerTest, MessageAfterAWriteStartsANewDelay) {
  const auto logger = makeLogger(logPath);
  logger->addWithMessage("before");
  saves.runAll();
  logger->addWithMessage("after");
  ASSERT_EQ(saves.scheduledCount(), 2u);
  EXPECT_EQ(fileText(logPath), "before");

  saves.runAll();
  EXPECT_EQ(fileText(logPath), "before\nafter");
}

TEST_F(ZVLogerTest, SaveWithNothingPendingWritesNothing) {
  const auto logger = makeLogger(logPath);
  logger->save();
  EXPECT_FALSE(std::filesystem::exists(dir.file("trace.log")));

  logger->addWithMessage("line");
  saves.runAll();
  dir.writeFile("trace.log", 3, 'z');  // changed behind the logger's back
  // Nothing is pending, so the foreign "zzz" must stay; a write here would bring "line" back.
  logger->save();
  EXPECT_EQ(fileText(logPath), "zzz");
}

TEST_F(ZVLogerTest, CreatesAMissingFolderAndReplacesAnEarlierFile) {
  const QString nested = dir.qpath() + "/logs/deeper/trace.log";
  dir.writeFile("old.log", 10);
  const auto inNewFolder = makeLogger(nested);
  const auto onOldFile = makeLogger(dir.qpath() + "/old.log");
  inNewFolder->addWithMessage("made the folder");
  onOldFile->addWithMessage("replaces");
  saves.runAll();
  EXPECT_EQ(fileText(nested), "made the folder");
  EXPECT_EQ(fileText(dir.qpath() + "/old.log"), "replaces");
}

TEST_F(ZVLogerTest, FailedWriteKeepsItsLinesForTheNextWrite) {
  dir.makeDir("trace.log");  // a folder where the file should be
  const auto logger = makeLogger(logPath);
  logger->addWithMessage("lost for now");
  saves.runAll();
  // The failed write is no longer pending, but its line stays among the kept ones. The next
  // message schedules a write that carries both.
  EXPECT_FALSE(logger->needSave());

  std::filesystem::remove(dir.file("trace.log"));
  logger->addWithMessage("and found again");
  saves.runAll();
  EXPECT_EQ(fileText(logPath), "lost for now\nand found again");
}

TEST_F(ZVLogerTest, KeepsOnlyTheNewestLines) {
  const auto logger = makeLogger(logPath, false, 3);
  // With room for three lines, "4" pushes out "1" and "5" pushes out "2".
  for (const char* message : {"1", "2", "3", "4", "5"}) logger->addWithMessage(message);
  EXPECT_EQ(logger->messages(), QStringList({"3", "4", "5"}));
  saves.runAll();
  EXPECT_EQ(fileText(logPath), "3\n4\n5");
  EXPECT_EQ(ZVLoger::kDefaultMaxKeptLines, 10000u);
}

TEST_F(ZVLogerTest, LinesStartWithTheDateWhenAsked) {
  const auto logger = makeLogger(logPath, true);
  logger->addWithMessage("hello");
  saves.runAll();
  const QRegularExpression line(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} [+-]\d{4}, hello$)");
  EXPECT_TRUE(line.match(fileText(logPath).value_or("")).hasMatch()) << fileText(logPath).value_or("").toStdString();
}

TEST_F(ZVLogerTest, PendingWriteKeepsADroppedLoggerAlive) {
  auto logger = makeLogger(logPath);
  const std::weak_ptr<ZVLoger> watch = logger;
  logger->addWithMessage("survives");
  logger.reset();
  EXPECT_FALSE(watch.expired());

  saves.runAll();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(fileText(logPath), "survives");
}

TEST_F(ZVLogerTest, WritesOnItsOwnThreadAfterTheDelay) {
  // No scheduler is passed, so the logger's default one runs the write after 10 ms.
  auto logger = ZVLoger::create(logPath, false, ZVLoger::kDefaultMaxKeptLines, 10ms);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([logger, t] {
      for (int i = 0; i < 25; ++i) logger->addWithMessage(QStringLiteral("%1-%2").arg(t).arg(i));
    });
  }
  // A finished thread has released its copy of logger, so after the reset below only pending
  // writes can keep the logger alive.
  for (auto& writer : writers) writer.join();
  const std::weak_ptr<ZVLoger> watch = logger;
  logger.reset();

  // The last write has run once the logger is gone.
  ASSERT_TRUE(processEventsUntil([&] { return watch.expired(); }));
  const QStringList lines = fileText(logPath).value_or("").split('\n');
  // Four writers with 25 messages each make 100 lines, and the last message of each writer must be
  // among them.
  EXPECT_EQ(lines.size(), 100);
  for (int t = 0; t < 4; ++t) EXPECT_TRUE(lines.contains(QStringLiteral("%1-24").arg(t)));
}

TEST_F(ZVLogerTest, ConcurrentSavesNeverLeaveAnOlderCopyOnDisk) {
  // Every scheduled write runs at once on a thread of its own, racing the
  // explicit saves below.
  std::mutex threadsLock;
  std::vector<std::thread> saveThreads;
  auto scheduler = [&](ZVLoger::Duration, std::function<void()> work) {
    // Writers schedule from several threads at once, so the vector needs the lock.
    std::lock_guard guard(threadsLock);
    saveThreads.emplace_back(std::move(work));
  };
  auto logger = ZVLoger::create(logPath, false, ZVLoger::kDefaultMaxKeptLines, 0ms, scheduler);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([logger, t] {
      for (int i = 0; i < 25; ++i) {
        logger->addWithMessage(QStringLiteral("%1-%2").arg(t).arg(i));
        logger->save();
      }
    });
  }
  // Joining the writers first means no more messages can schedule a write while the loop below
  // joins the save threads.
  for (auto& writer : writers) writer.join();
  {
    std::lock_guard guard(threadsLock);
    for (auto& thread : saveThreads) thread.join();
  }
  EXPECT_FALSE(logger->needSave());
  // An older copy written last would hold fewer than 4 × 25 = 100 lines, because a write replaces
  // the whole file.
  EXPECT_EQ(fileText(logPath).value_or("").split('\n').size(), 100);
}

}  // namespace
