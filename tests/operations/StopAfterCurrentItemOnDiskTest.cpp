#include <gtest/gtest.h>

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>

#include "OtherDeviceDir.h"
#include "PerformerFixture.h"
#include "TempDir.h"
#include "operations/PlatformOperationFileSystem.h"

namespace {

// The platform's operations; the first item a run starts asks the run to
// stop, as a quit does, and every item waits until that has been asked.
class QuitDuringFirstItemFileSystem : public PlatformOperationFileSystem {
 public:
  std::function<void()> requestStop;

  FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination) override {
    stopOnFirstItem();
    return PlatformOperationFileSystem::copyItem(source, destination);
  }
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination) override {
    stopOnFirstItem();
    return PlatformOperationFileSystem::moveItem(source, destination);
  }
  FileOperationOutcome trashItem(const QByteArray& path) override {
    stopOnFirstItem();
    return PlatformOperationFileSystem::trashItem(path);
  }

 private:
  void stopOnFirstItem() {
    if (!asked_.exchange(true)) {
      requestStop();
      std::lock_guard lock(mutex_);
      stopped_ = true;
      stoppedChanged_.notify_all();
      return;
    }
    std::unique_lock lock(mutex_);
    stoppedChanged_.wait(lock, [this] { return stopped_; });
  }

  std::atomic<bool> asked_{false};
  std::mutex mutex_;
  std::condition_variable stoppedChanged_;
  bool stopped_ = false;
};

// A timer part and a pause no test outlives: a run that completes did so
// without waiting for them.
PerformerTimings timingsThatNeverFill() {
  PerformerTimings timings;
  timings.tickInterval = std::chrono::milliseconds(5);
  timings.timerPartSeconds = 3600;
  timings.completionDelay = std::chrono::hours(1);
  return timings;
}

bool entryAt(const std::string& path) {
  return std::filesystem::symlink_status(path).type() != std::filesystem::file_type::not_found;
}

// The folder `name` with three files of its own.
void writeItemFolder(const std::string& parent, const std::string& name) {
  std::filesystem::create_directories(parent + "/" + name + "/inner");
  for (const char* file : {"a.txt", "b.txt", "inner/c.txt"}) {
    QFile out(QString::fromStdString(parent + "/" + name + "/" + file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(4096, 'q'));
  }
}

bool itemFolderIsWhole(const std::string& folder) {
  for (const char* file : {"a.txt", "b.txt", "inner/c.txt"}) {
    std::error_code error;
    if (std::filesystem::file_size(folder + "/" + file, error) != 4096 || error) return false;
  }
  return true;
}

}  // namespace

// A quit as the first item of a copy or a move begins starts no other item
// and leaves nothing half done. A copy, or a move across file systems, is
// still copying then: it is taken back, so every item stays whole at its
// source, in review, with nothing of it (hidden copies included) at the
// destination. A move within one file system is a rename, which ends whole:
// the first item is moved. The run completes though its timer part would
// take an hour.
TEST(StopAfterCurrentItemOnDisk, ACopyOrMoveTakesBackOrEndsTheItemInProgressAndStartsNoOther) {
  struct Case {
    PerformerKind kind;
    bool acrossFileSystems;
    bool firstItemEnds;
  };
  for (const Case& test : {Case{PerformerKind::copy, false, false}, Case{PerformerKind::move, false, true},
                           Case{PerformerKind::copy, true, false}, Case{PerformerKind::move, true, false}}) {
    SCOPED_TRACE(std::string(performerName(test.kind)) + (test.acrossFileSystems ? " across" : " within"));
    const PerformerKind kind = test.kind;
    TempDir dir;
    OtherDeviceDir otherDevice;
    if (test.acrossFileSystems && !otherDevice.differsFrom(dir.path())) {
      std::cout << "no second file system: the case across file systems is skipped\n";
      continue;
    }
    const std::string sources = test.acrossFileSystems ? otherDevice.path() : dir.file("src");
    std::filesystem::create_directories(sources);
    dir.makeDir("dest");
    std::vector<QByteArray> paths;
    for (const char* name : {"first", "second", "third"}) {
      writeItemFolder(sources, name);
      paths.push_back(QByteArray::fromStdString(sources + "/" + name));
    }
    auto fileSystem = std::make_shared<QuitDuringFirstItemFileSystem>();
    auto performer = makePerformer(kind, QByteArray::fromStdString(dir.file("dest")), timingsThatNeverFill(), fileSystem);
    fileSystem->requestStop = [raw = performer.get()] { raw->stopAfterCurrentItem(); };
    auto items = operationItems(paths);
    auto listener = std::make_shared<RecordingPerformerListener>();
    ASSERT_TRUE(performUntilComplete(*performer, items, listener));

    if (test.firstItemEnds) {
      EXPECT_TRUE(items[0]->state().isSuccess());
      EXPECT_TRUE(itemFolderIsWhole(dir.file("dest/first")));
      EXPECT_FALSE(entryAt(sources + "/first"));
    }
    const size_t firstLeft = test.firstItemEnds ? 1 : 0;
    for (size_t index = firstLeft; index < paths.size(); ++index) {
      const std::string name = paths[index].mid(paths[index].lastIndexOf('/') + 1).toStdString();
      SCOPED_TRACE(name);
      EXPECT_TRUE(itemFolderIsWhole(sources + "/" + name));
      EXPECT_FALSE(entryAt(dir.file("dest/") + name));
      EXPECT_TRUE(items[index]->state().isReview());
    }
    // Only the finished item is reported, and nothing hidden is left behind.
    const QList<QByteArray> processed = test.firstItemEnds ? QList<QByteArray>{paths[0]} : QList<QByteArray>{};
    EXPECT_EQ(listener->processedPaths(), processed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("dest")), {}), test.firstItemEnds ? 1 : 0);
  }
}

// A quit during a removal: the items begun end in the Trash, no item is
// begun after it (the pool's four workers are all taken by then), and the
// run completes at once without asking root for anything.
TEST(StopAfterCurrentItemOnDisk, ARemovalEndsTheItemsBegunAndLeavesTheRest) {
  TempDir dir;
  const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.file("data")));
  std::vector<QByteArray> paths;
  for (int index = 0; index < 8; ++index) {
    const std::string name = "src/file" + std::to_string(index);
    dir.writeFile(name, 10);
    paths.push_back(QByteArray::fromStdString(dir.file(name)));
  }
  auto fileSystem = std::make_shared<QuitDuringFirstItemFileSystem>();
  auto performer =
      RemovePerformer::create(QByteArray::fromStdString(dir.file("data/Trash")), timingsThatNeverFill(), fileSystem);
  fileSystem->requestStop = [raw = performer.get()] { raw->stopAfterCurrentItem(); };
  auto items = operationItems(paths);
  auto listener = std::make_shared<RecordingPerformerListener>();
  const bool completed = performUntilComplete(*performer, items, listener);
  qputenv("XDG_DATA_HOME", savedDataHome);
  ASSERT_TRUE(completed);

  int removed = 0;
  for (size_t index = 0; index < items.size(); ++index) {
    SCOPED_TRACE(paths[index].toStdString());
    const bool done = items[index]->state().isSuccess();
    EXPECT_TRUE(done || items[index]->state().isReview());
    EXPECT_NE(entryAt(paths[index].toStdString()), done);
    if (index >= 4) {
      EXPECT_FALSE(done);
    }
    removed += done ? 1 : 0;
  }
  EXPECT_GE(removed, 1);
  EXPECT_EQ(listener->removedPaths().size(), removed);
}
