/*
 * Checks how refused removals are handed on for a retry as root, with a root remover that records
 * its arguments in place of removing anything. Failed items are wrapped in error records, and the
 * records go to the remover under test. The hand-over arrives through the event loop, so the first
 * two tests process events until the completion has run and only then read what was recorded. Both
 * lock real files with inode flags and skip what depends on them where the flags cannot be set.
 * The last test covers which item states give a record at all.
 */
#include "operations/UnifiedFileRemover.h"

#include <gtest/gtest.h>
#include <linux/fs.h>

#include <memory>
#include <optional>
#include <vector>

#include "EventLoop.h"
#include "InodeFlags.h"
#include "OperationsModelDoubles.h"
#include "PerformerFixture.h"
#include "TempDir.h"
#include "operations/RootFileRemoveItem.h"
#include "operations/RootFileRemover.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "operations/UnifiedRemovedInfoCheckListener.h"
#include "runtime/MainThread.h"

namespace {

// Takes the lists as the real root remover would and ends the run at once.
class RecordingRootRemover : public RootFileRemover {
 public:
  void remove(std::vector<std::shared_ptr<FinderRemoverItem>> toTrashItems,
              std::vector<std::shared_ptr<FinderRemoverItem>> permanentItems,
              std::shared_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion) override {
    ++calls;
    // Noted inside the call, because the test body could not tell afterwards which thread made it.
    onMainThread = MainThread::isCurrent();
    toTrash = std::move(toTrashItems);
    permanent = std::move(permanentItems);
    heardBy = std::move(listener);
    // Runs last, so whoever the completion wakes finds all the fields above already filled.
    if (completion) completion();
  }

  int calls = 0;
  bool onMainThread = false;
  std::vector<std::shared_ptr<FinderRemoverItem>> toTrash;
  std::vector<std::shared_ptr<FinderRemoverItem>> permanent;
  std::shared_ptr<UnifiedRemovedInfoCheckListener> heardBy;
};

// Reacts to nothing: the tests need only its identity, to compare with what was handed on, and its
// lifetime, to see what happens once it is gone.
class SilentRetryListener : public UnifiedRemovedInfoCheckListener {
 public:
  void didRemove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>&) override {}
  void didNotGrantControl(const Error&) override {}
};

// The failed result has to be set before the record is made, since an item that has not failed
// gives a null record.
std::shared_ptr<UnifiedRemoveErrorInfo> refused(const std::string& path) {
  auto item = operationItem(QByteArray::fromStdString(path));
  item->setResult(OperationResult::failed(refusedOperationError()), std::nullopt);
  return UnifiedRemoveErrorInfo::create(item);
}

// The records a list holds, in list order.
std::vector<UnifiedRemoveErrorInfo*> recordsOf(const std::vector<std::shared_ptr<FinderRemoverItem>>& items) {
  std::vector<UnifiedRemoveErrorInfo*> records;
  for (const auto& item : items) {
    auto* rootItem = dynamic_cast<RootFileRemoveItem*>(item.get());
    // An item of another type becomes a null entry instead of being dropped, so the comparison
    // with the expected records fails and does not hide it.
    records.push_back(rootItem ? rootItem->errorInfo().get() : nullptr);
  }
  return records;
}

}  // namespace

// Locked files are retried, a vanished one is not; the lists reach the root
// remover on the main thread, in record order, with no permanent item.
TEST(UnifiedFileRemover, HandsOnlyItemsRootCanHelpToTheRootRemover) {
  TempDir dir;
  dir.writeFile("first.txt", 3);
  dir.writeFile("second.txt", 3);
  InodeFlags firstLock(dir.file("first.txt"), FS_IMMUTABLE_FL);
  // An append-only file refuses to be unlinked just as an immutable one does, so both kinds of
  // lock are covered.
  InodeFlags secondLock(dir.file("second.txt"), FS_APPEND_FL);
  const bool locked = firstLock.set() && secondLock.set();
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    std::vector<size_t> retried;  // indexes into paths
    bool needsFlags;
  };
  const Case cases[] = {
      {"three refused, one beyond help", {dir.file("first.txt"), dir.file("gone.txt"), dir.file("second.txt")}, {0, 2}, true},
      {"none can be helped", {dir.file("gone.txt"), dir.file("also gone.txt")}, {}, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Skips this row alone: the row of vanished files needs no flags and still runs.
    if (row.needsFlags && !locked) {
      std::cout << "[  SKIPPED ] " << row.name << ": no immutable flags here\n";
      continue;
    }
    std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>> infos;
    for (const auto& path : row.paths) infos.push_back(refused(path));
    auto root = std::make_shared<RecordingRootRemover>();
    UnifiedFileRemover remover(root);
    auto listener = std::make_shared<SilentRetryListener>();
    bool completed = false;
    // Handed over from a worker, as the remove performer does.
    std::thread worker([&] { remover.remove(infos, listener, [&completed] { completed = true; }); });
    worker.join();
    // Joining the worker shows only that remove() has returned. The root remover is called from
    // this thread's event loop, so events must be processed before the results are read.
    ASSERT_TRUE(processEventsUntil([&] { return completed; }));

    std::vector<UnifiedRemoveErrorInfo*> expected;
    // In the first row {0, 2} picks the records of first.txt and second.txt and passes over
    // gone.txt at index 1. Comparing pointers shows that the very same records are handed on, in
    // order.
    for (size_t index : row.retried) expected.push_back(infos[index].get());
    EXPECT_EQ(root->calls, 1) << "called also with two empty lists";
    EXPECT_TRUE(root->onMainThread);
    EXPECT_EQ(recordsOf(root->toTrash), expected);
    EXPECT_TRUE(root->permanent.empty());
    EXPECT_EQ(root->heardBy, listener);
  }
}

TEST(UnifiedFileRemover, ARunWhoseListenerHasGoneOnlyCompletes) {
  TempDir dir;
  dir.writeFile("locked.txt", 3);
  InodeFlags lock(dir.file("locked.txt"), FS_IMMUTABLE_FL);
  if (!lock.set()) GTEST_SKIP() << "no immutable flags here";
  auto root = std::make_shared<RecordingRootRemover>();
  UnifiedFileRemover remover(root);
  auto listener = std::make_shared<SilentRetryListener>();
  bool completed = false;
  remover.remove({refused(dir.file("locked.txt"))}, listener, [&completed] { completed = true; });
  // The test gives up its reference before it processes events. The zero calls expected below hold
  // only if the pending run does not keep the listener alive itself.
  listener.reset();
  ASSERT_TRUE(processEventsUntil([&] { return completed; }));
  EXPECT_EQ(root->calls, 0) << "no password is asked for a run nobody follows";
}

TEST(UnifiedRemoveErrorInfo, OnlyAFailedItemGivesARecord) {
  const OperationResult failed = OperationResult::failed(refusedOperationError());
  for (const OperationResult& state : {OperationResult::success(), OperationResult::review(), failed}) {
    auto item = operationItem("/nowhere/a.txt");
    item->setState(state);
    const auto info = UnifiedRemoveErrorInfo::create(item);
    // Success and review must both give null; only the third state goes on to the checks of the
    // record's contents.
    if (!state.isFailed()) {
      EXPECT_EQ(info, nullptr);
      continue;
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->item(), item);
    EXPECT_EQ(info->error(), refusedOperationError());
    EXPECT_EQ(info->operationResult(), failed);
    EXPECT_EQ(info->item()->removeMode(), RemoveMode::toTrash);
  }
}
