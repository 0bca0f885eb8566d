#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PerformerFixture.h"
#include "operations/FinderRemover.h"
#include "operations/FinderRemoverItem.h"
#include "operations/RootFileRemoveItem.h"
#include "operations/RootFileRemover.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "operations/UnifiedRemovedInfoCheckListener.h"

namespace {

// A remover that runs no script: the test decides when it reports and what.
class ScriptedRemover : public FinderRemover {
 public:
  ScriptedRemover(RemoveMode mode, std::weak_ptr<FinderRemoverListener> listener)
      : FinderRemover(std::move(listener), {}), mode(mode) {}

  bool start() override {
    if (!FinderRemover::start()) return false;
    ++starts;
    return true;
  }
  // Reports `removed` (items of this remover) and the end, as a remover
  // does when its task has ended.
  void finish(const std::vector<std::shared_ptr<FinderRemoverItem>>& removed) {
    tellListener([&](FinderRemoverListener& listener) { listener.onUserWasnotAllowedExecuteRemover(*this); });
    tellListener([&](FinderRemoverListener& listener) { listener.onRemover(*this, removed); });
    tellListener([&](FinderRemoverListener& listener) { listener.onRemoverFinished(*this); });
  }

  const RemoveMode mode;
  int starts = 0;
};

class RecordingCheckListener : public UnifiedRemovedInfoCheckListener {
 public:
  void didRemove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& infos) override {
    reports.push_back(infos);
  }
  void didNotGrantControl(const Error&) override { ++refusals; }

  std::vector<std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>> reports;
  int refusals = 0;
};

// A refused item of a run at a path that need not exist: the root remover
// only carries it.
std::shared_ptr<RootFileRemoveItem> refusedItem(const QByteArray& path) {
  auto item = operationItem(path);
  item->setState(OperationResult::failed(Error{"test", 1, "refused", {}}));
  return std::make_shared<RootFileRemoveItem>(item, UnifiedRemoveErrorInfo::create(item));
}

class RootRemoverRun : public testing::Test {
 protected:
  RootFileRemover root{[this](RemoveMode mode, std::weak_ptr<FinderRemoverListener> listener,
                              std::weak_ptr<AppleScriptsManager2Delegate>) {
    auto remover = std::make_shared<ScriptedRemover>(mode, std::move(listener));
    made.push_back(remover);
    return remover;
  }};
  std::vector<std::shared_ptr<ScriptedRemover>> made;
  std::shared_ptr<RecordingCheckListener> listener = std::make_shared<RecordingCheckListener>();
  int completions = 0;

  void remove(std::vector<std::shared_ptr<FinderRemoverItem>> toTrash,
              std::vector<std::shared_ptr<FinderRemoverItem>> permanent) {
    root.remove(std::move(toTrash), std::move(permanent), listener, [this] { ++completions; });
  }
  int running() const {
    int count = 0;
    for (const auto& remover : made) count += remover->starts;
    return count;
  }
};

TEST_F(RootRemoverRun, NoListCompletesAtOnceWithoutTellingTheListener) {
  remove({}, {});
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(listener->reports.empty());
}

// One list: one remover of that kind, holding the list; the listener hears
// its removed items once, then the completion comes.
TEST_F(RootRemoverRun, OneListRunsOneRemoverOfItsKind) {
  const auto a = refusedItem("/nowhere/a");
  const auto b = refusedItem("/nowhere/b");
  struct Case {
    const char* name;
    bool toTrash;
  };
  for (const Case& c : {Case{"to the Trash", true}, Case{"for good", false}}) {
    SCOPED_TRACE(c.name);
    made.clear();
    listener->reports.clear();
    completions = 0;
    const std::vector<std::shared_ptr<FinderRemoverItem>> items{a, b};
    c.toTrash ? remove(items, {}) : remove({}, items);

    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->mode, c.toTrash ? RemoveMode::toTrash : RemoveMode::permanently);
    EXPECT_EQ(made[0]->sourceItems(), items);
    EXPECT_EQ(made[0]->starts, 1);
    EXPECT_EQ(completions, 0) << "the run ended before its remover";

    made[0]->finish({b});
    ASSERT_EQ(listener->reports.size(), 1u);
    EXPECT_EQ(listener->reports[0], std::vector{b->errorInfo()});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(root.isRunning());
  }
}

// Both lists: the second remover starts only when the first has finished;
// the listener hears once, after both, with what each removed.
TEST_F(RootRemoverRun, BothListsRunOneAfterTheOtherAndReportOnce) {
  const auto trashed = refusedItem("/nowhere/trashed");
  const auto kept = refusedItem("/nowhere/kept");
  const auto deleted = refusedItem("/nowhere/deleted");
  remove({trashed, kept}, {deleted});
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(running(), 1);

  auto first = made[0]->starts ? made[0] : made[1];
  auto second = made[0]->starts ? made[1] : made[0];
  const bool trashFirst = first->mode == RemoveMode::toTrash;
  first->finish(trashFirst ? std::vector<std::shared_ptr<FinderRemoverItem>>{trashed}
                           : std::vector<std::shared_ptr<FinderRemoverItem>>{deleted});
  EXPECT_EQ(second->starts, 1);
  EXPECT_TRUE(listener->reports.empty());
  EXPECT_EQ(completions, 0);

  second->finish(trashFirst ? std::vector<std::shared_ptr<FinderRemoverItem>>{deleted}
                            : std::vector<std::shared_ptr<FinderRemoverItem>>{trashed});
  ASSERT_EQ(listener->reports.size(), 1u);
  const auto expected = trashFirst ? std::vector{trashed->errorInfo(), deleted->errorInfo()}
                                   : std::vector{deleted->errorInfo(), trashed->errorInfo()};
  EXPECT_EQ(listener->reports[0], expected);
  EXPECT_EQ(completions, 1);
}

// Reports from a remover that finished, from a stranger, or of items that
// are not refused items of a run change nothing.
TEST_F(RootRemoverRun, ReportsOutsideTheRunAreIgnored) {
  const auto item = refusedItem("/nowhere/item");
  remove({item}, {});
  ASSERT_EQ(made.size(), 1u);
  auto stranger = std::make_shared<ScriptedRemover>(RemoveMode::toTrash, std::weak_ptr<FinderRemoverListener>());
  root.onRemover(*stranger, {item});
  root.onRemoverFinished(*stranger);
  EXPECT_TRUE(root.isRunning());
  EXPECT_TRUE(root.removedErrors().empty());

  root.onRemover(*made[0], {item, std::make_shared<FinderRemoverItem>(QByteArray("/nowhere/plain"))});
  EXPECT_TRUE(root.removedErrors().empty());

  made[0]->finish({});
  ASSERT_EQ(listener->reports.size(), 1u);
  EXPECT_TRUE(listener->reports[0].empty());
  made[0]->finish({item});  // late
  EXPECT_TRUE(root.removedErrors().empty());
  EXPECT_EQ(listener->reports.size(), 1u);
  EXPECT_EQ(completions, 1);
}

// A remover that was started before counts as finished with nothing removed.
TEST_F(RootRemoverRun, ARemoverStartedBeforeFinishesTheRunAtOnce) {
  RootFileRemover usedOnes([this](RemoveMode mode, std::weak_ptr<FinderRemoverListener> listener,
                                  std::weak_ptr<AppleScriptsManager2Delegate>) {
    auto remover = std::make_shared<ScriptedRemover>(mode, std::move(listener));
    remover->start();
    made.push_back(remover);
    return remover;
  });
  usedOnes.remove({refusedItem("/nowhere/a")}, {refusedItem("/nowhere/b")}, listener, [this] { ++completions; });
  EXPECT_EQ(made.size(), 2u);
  ASSERT_EQ(listener->reports.size(), 1u);
  EXPECT_TRUE(listener->reports[0].empty());
  EXPECT_EQ(completions, 1);
}

// From a worker thread the run starts on the main thread.
TEST_F(RootRemoverRun, ARunAskedForOnAnotherThreadStartsOnTheMainThread) {
  std::thread worker([this] { remove({refusedItem("/nowhere/a")}, {}); });
  worker.join();
  EXPECT_TRUE(made.empty());
  ASSERT_TRUE(processEventsUntil([this] { return !made.empty(); }));
  made[0]->finish({});
  EXPECT_EQ(completions, 1);
}

}  // namespace
