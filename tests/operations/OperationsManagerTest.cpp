#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "EventLoop.h"
#include "OperationsModelDoubles.h"
#include "ScanTreeFixture.h"
#include "operations/OperationsManager.h"
#include "operations/OperationsViewRepresentationStandIn.h"
#include "runtime/MainThread.h"

namespace {

// Two files of 10 and 20 bytes and a folder, all in the Selected list,
// around a model whose performer and view model are doubles.
class OperationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.root("/scan");
    small_ = tree_.file(root_, "small.txt", 10);
    large_ = tree_.file(root_, "large.txt", 20);
    folder_ = tree_.folder(root_, "folder");
    tree_.file(folder_, "inner", 5);
    TreeFixture::finish(root_, false);
    for (FileSystemItem* item : {small_, large_, static_cast<FileSystemItem*>(folder_)}) item->setCollected(true);
    collection_ = std::make_shared<RecordingCollection>(log_);
  }
  // Blocks a test left queued would log into the next test's fixture.
  void TearDown() override { drainMainQueue(); }

  std::shared_ptr<OperationsManager> makeModel(CollectionAction action, std::vector<FileSystemItem*> items = {}) {
    if (items.empty()) items = {small_, large_};
    std::vector<ItemRef> refs;
    for (FileSystemItem* item : items) refs.emplace_back(tree_.tree, item);
    OperationsManager::Services services;
    services.makePerformer = [this](CollectionAction performerAction, const QByteArray& destination) {
      performers_.push_back(std::make_shared<HandDrivenPerformer>(performerAction, destination));
      return performers_.back();
    };
    services.makeViewRepresentation = [this](const OperationsViewRepresentation::Items& runItems) {
      view_ = std::make_shared<RecordingViewRepresentation>(log_, runItems);
      view_->sheet = sheet_;
      return view_;
    };
    return OperationsManager::create(refs, action, collection_, std::move(services));
  }

  // Runs what the model queued on the main thread, and what that queued.
  static void drainMainQueue() {
    for (int round = 0; round < 3; ++round) {
      bool reached = false;
      MainThread::dispatchAsync([&reached] { reached = true; });
      ASSERT_TRUE(processEventsUntil([&reached] { return reached; }));
    }
  }

  // The log from its `from`th entry on.
  OperationsCallLog logFrom(size_t from) const { return OperationsCallLog(log_.begin() + from, log_.end()); }

  TreeFixture tree_;
  FolderSystemItem* root_ = nullptr;
  FileSystemItem* small_ = nullptr;
  FileSystemItem* large_ = nullptr;
  FolderSystemItem* folder_ = nullptr;
  OperationsCallLog log_;
  std::shared_ptr<RecordingCollection> collection_;
  std::vector<std::shared_ptr<HandDrivenPerformer>> performers_;
  std::shared_ptr<RecordingViewRepresentation> view_;
  std::shared_ptr<RecordingSheet> sheet_ = std::make_shared<RecordingSheet>(log_);
};

TEST_F(OperationsManagerTest, ANewModelWrapsEveryItemInOrderAndWaitsForReview) {
  const auto model = makeModel(CollectionAction::move, {large_, folder_, small_});
  ASSERT_EQ(model->items().size(), 3u);
  EXPECT_EQ(model->items()[0]->path(), QByteArray("/scan/large.txt"));
  EXPECT_EQ(model->items()[1]->path(), QByteArray("/scan/folder"));
  EXPECT_EQ(model->items()[2]->path(), QByteArray("/scan/small.txt"));
  EXPECT_EQ(model->items()[1]->collection().lock(), collection_);
  EXPECT_TRUE(model->state().isReview());
  EXPECT_EQ(model->action(), CollectionAction::move);
  EXPECT_FALSE(model->performingWithUI());
  EXPECT_FALSE(model->isBusy());
  EXPECT_TRUE(log_.empty());
}

// Runs without the sheet: every item is performed, even one that left the
// Selected list, and the sheet opens at the end only for a failure or a
// warning.
TEST_F(OperationsManagerTest, WithoutTheSheetEveryItemRunsAndTheSheetOpensOnlyForTrouble) {
  struct Case {
    const char* name;
    OperationResult largeResult;
    OperationsCallLog endOfLog;
  };
  const Case cases[] = {
      {"all performed", OperationResult::success(), {"updateOnComplete", "finishWithUI 0"}},
      {"one failed",
       OperationResult::failed(refusedOperationError()),
       {"updateOnComplete", "showUI", "finishWithUI 1"}},
      {"one renamed",
       OperationResult::success(WarningMessage{"Renamed", "large 2.txt"}),
       {"updateOnComplete", "showUI", "finishWithUI 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    performers_.clear();
    large_->setCollected(false);
    const auto model = makeModel(CollectionAction::remove);
    model->performOpeationsWithUI(false);
    ASSERT_EQ(performers_.size(), 1u);
    EXPECT_EQ(performers_[0]->items, model->items());
    EXPECT_EQ(performers_[0]->items.size(), 2u);
    EXPECT_EQ(log_, (OperationsCallLog{"didStart 0", "askDestination 0"}));

    model->items()[0]->setResult(OperationResult::success(), std::nullopt);
    model->items()[1]->setResult(c.largeResult, std::nullopt);
    performers_[0]->reportCompletion();
    drainMainQueue();
    EXPECT_EQ(logFrom(2), c.endOfLog);
    EXPECT_EQ(model->performingWithUI(), c.endOfLog.size() == 3);
  }
}

TEST_F(OperationsManagerTest, WithTheSheetTheRunWaitsForStartAndFeedsTheViewModel) {
  const auto model = makeModel(CollectionAction::copy);
  model->performOpeationsWithUI(true);
  EXPECT_TRUE(model->performingWithUI());
  EXPECT_TRUE(performers_.empty());
  const auto view = model->viewRepresentation();
  EXPECT_EQ(model->viewRepresentation(), view);  // made once
  EXPECT_EQ(view_->items, model->items());

  model->start();
  EXPECT_TRUE(model->isBusy());
  ASSERT_EQ(performers_.size(), 1u);
  EXPECT_EQ(performers_[0]->action, CollectionAction::copy);
  EXPECT_EQ(performers_[0]->destinationFolder(), QByteArray("/dest"));
  EXPECT_EQ(performers_[0]->listener().lock(), model);
  drainMainQueue();
  performers_[0]->reportProgress(0.5);
  drainMainQueue();
  EXPECT_TRUE(model->isBusy());

  model->items()[0]->setResult(OperationResult::success(), QByteArray("/dest/small.txt"));
  model->items()[1]->setResult(OperationResult::failed(refusedOperationError()), std::nullopt);
  performers_[0]->reportCompletion({}, {QByteArray("/scan/small.txt")});
  drainMainQueue();
  EXPECT_FALSE(model->isBusy());
  EXPECT_EQ(log_, (OperationsCallLog{"showUI", "view state review", "view action 2", "didStart 2",
                                     "askDestination 2", "view state inProgress 0", "view state inProgress 0.5",
                                     "view state completed 1 10 1", "view update completed 1 10 1",
                                     "updateOnComplete", "finishWithUI 1"}));
  EXPECT_EQ(view_->destinationFolder, QByteArray("/dest"));
  EXPECT_EQ(view_->items, model->items());
  EXPECT_EQ(collection_->processedPaths, QList<QByteArray>{"/scan/small.txt"});
  EXPECT_TRUE(collection_->removedPaths.isEmpty());
}

// Reports come from the performer's own thread and reach the view model on
// the main thread. A state is published as it stands when its turn comes, so
// progress reported just before the completion shows as the completed state.
TEST_F(OperationsManagerTest, ReportsFromAnotherThreadArriveInOrderOnTheMainThread) {
  const auto model = makeModel(CollectionAction::remove);
  model->viewRepresentation();
  model->performOpeationsWithUI(false);
  drainMainQueue();
  const size_t before = log_.size();
  const auto onPerformerThread = [](const std::function<void()>& report) { std::thread(report).join(); };
  const auto performer = performers_[0];
  onPerformerThread([&] { performer->reportProgress(0.25); });
  EXPECT_EQ(log_.size(), before);  // nothing reaches the view off the main thread
  drainMainQueue();
  EXPECT_EQ(model->state(), OperationsManagerState::inProgress(0.25));

  onPerformerThread([&] {
    performer->reportProgress(0.75);
    for (const auto& item : performer->items) item->setResult(OperationResult::success(), std::nullopt);
    performer->reportCompletion();
  });
  EXPECT_TRUE(model->isBusy());
  drainMainQueue();
  EXPECT_EQ(logFrom(before), (OperationsCallLog{"view state inProgress 0.25", "view state completed 2 30 0",
                                                "view update completed 2 30 0", "updateOnComplete",
                                                "finishWithUI 0", "view state completed 2 30 0"}));
}

// Progress told as each item is done may come in bursts, and the last may
// come after the completion: a burst reaches the view model once, with its
// latest value, and nothing after the completion brings the bar back.
TEST_F(OperationsManagerTest, ABurstOfReportsShowsItsLatestAndALateOneIsDropped) {
  const auto model = makeModel(CollectionAction::copy);
  model->viewRepresentation();
  model->performOpeationsWithUI(false);
  drainMainQueue();
  const size_t before = log_.size();
  const auto performer = performers_[0];
  std::thread([&] {
    for (int step = 1; step <= 5; ++step) performer->reportProgress(step / 10.0);
  }).join();
  drainMainQueue();
  EXPECT_EQ(logFrom(before), OperationsCallLog{"view state inProgress 0.5"});
  EXPECT_EQ(model->state(), OperationsManagerState::inProgress(0.5));

  for (const auto& item : performer->items) item->setResult(OperationResult::success(), std::nullopt);
  performer->reportCompletion();
  drainMainQueue();
  const OperationsManagerState completed = model->state();
  ASSERT_TRUE(completed.counts());
  std::thread([&] { performer->reportProgress(1.0); }).join();
  drainMainQueue();
  EXPECT_EQ(model->state(), completed);
}

TEST_F(OperationsManagerTest, WithTheSheetOnlyCheckedItemsAndEarlierSuccessesRun) {
  const auto model = makeModel(CollectionAction::remove, {small_, large_, folder_});
  model->items()[0]->setResult(OperationResult::success(), std::nullopt);
  small_->setCollected(false);  // succeeded before, then left the list
  large_->setCollected(false);  // check box cleared
  model->performOpeationsWithUI(true);
  model->start();
  ASSERT_EQ(performers_.size(), 1u);
  const OperationsManager::Items expected = {model->items()[0], model->items()[1]};
  ASSERT_EQ(model->items().size(), 2u);
  EXPECT_EQ(model->items()[1]->path(), QByteArray("/scan/folder"));
  EXPECT_EQ(performers_[0]->items, model->items());
}

// A run with nothing to act on would end in the success of nothing: with
// every check box cleared, or only earlier successes left, no run starts,
// nothing is asked or performed, and the review keeps its items.
TEST_F(OperationsManagerTest, WithNothingToActOnNoRunStartsAndTheReviewWaits) {
  const struct {
    const char* name;
    CollectionAction action;
    bool earlierSuccess;
  } cases[] = {
      {"removal, every check box cleared", CollectionAction::remove, false},
      {"move, every check box cleared", CollectionAction::move, false},
      {"removal, only an earlier success left", CollectionAction::remove, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    performers_.clear();
    small_->setCollected(false);
    large_->setCollected(c.earlierSuccess);
    const auto model = makeModel(c.action);
    if (c.earlierSuccess) {
      model->items()[1]->setResult(OperationResult::success(), std::nullopt);
      large_->setCollected(false);
    }
    model->performOpeationsWithUI(true);
    const size_t logged = log_.size();
    model->start();
    drainMainQueue();
    EXPECT_TRUE(performers_.empty());
    EXPECT_TRUE(model->state().isReview());
    EXPECT_FALSE(model->isBusy());
    EXPECT_EQ(model->items().size(), 2u);
    for (const std::string& call : logFrom(logged)) {
      for (const char* unwanted : {"didStart", "askDestination", "updateOnComplete", "finishWithUI"}) {
        EXPECT_NE(call.rfind(unwanted, 0), 0u) << call;
      }
    }
  }
}

TEST_F(OperationsManagerTest, RunsEndInTheirCounts) {
  const OperationResult warned = OperationResult::success(WarningMessage{"Renamed", "small 2.txt"});
  const OperationResult failed = OperationResult::failed(refusedOperationError());
  struct Case {
    const char* name;
    OperationResult smallResult;
    OperationResult largeResult;
    OperationsManagerState expected;
  };
  const Case cases[] = {
      {"both copied", OperationResult::success(), OperationResult::success(),
       OperationsManagerState::completed(2, 30, 0)},
      {"renamed and failed", warned, failed, OperationsManagerState::completed(1, 10, 1, 0, 1)},
      {"one not performed", OperationResult::review(), OperationResult::success(),
       OperationsManagerState::completed(1, 20, 0)},
      {"none performed", OperationResult::review(), OperationResult::review(),
       OperationsManagerState::completed(0, 0, 0)},
      {"both failed", failed, failed, OperationsManagerState::completed(0, 0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    performers_.clear();
    const auto model = makeModel(CollectionAction::copy);
    model->performOpeationsWithUI(false);
    model->items()[0]->setResult(c.smallResult, std::nullopt);
    model->items()[1]->setResult(c.largeResult, std::nullopt);
    performers_[0]->reportCompletion();
    drainMainQueue();
    EXPECT_EQ(model->state(), c.expected);
    EXPECT_FALSE(model->isBusy());
  }
}

TEST_F(OperationsManagerTest, CreatedItemsAreMappedByTheFolderNowHoldingThem) {
  const auto model = makeModel(CollectionAction::copy, {small_, large_, folder_});
  model->performOpeationsWithUI(false);
  const auto& items = model->items();
  items[0]->setResult(OperationResult::success(), QByteArray("/dest/small.txt"));
  items[1]->setResult(OperationResult::success(WarningMessage{"Renamed", "x"}), QByteArray("/other/large 2.txt"));
  items[2]->setResult(OperationResult::success(), QByteArray("/dest/folder"));
  performers_[0]->reportCompletion({}, {"/scan/small.txt", "/scan/large.txt", "/scan/folder"});
  drainMainQueue();
  const CreatedItemsMap& created = collection_->createdItems;
  ASSERT_EQ(created.keys(), (QList<QByteArray>{"/dest", "/other"}));
  ASSERT_EQ(created["/dest"].size(), 2);
  EXPECT_EQ(created["/dest"][0].getName(), QByteArray("small.txt"));
  EXPECT_EQ(created["/dest"][0].getSrcItem().get(), small_);
  EXPECT_EQ(created["/dest"][1].getName(), QByteArray("folder"));
  ASSERT_EQ(created["/other"].size(), 1);
  EXPECT_EQ(created["/other"][0].getName(), QByteArray("large 2.txt"));
  EXPECT_EQ(collection_->processedPaths.size(), 3);
}

// A second run of the same model keeps the item that succeeded in the first;
// it counts again but its copy is in the tree already and must not be
// added a second time.
TEST_F(OperationsManagerTest, ARetryMapsOnlyTheItemsItPerformed) {
  const auto model = makeModel(CollectionAction::copy);
  model->performOpeationsWithUI(true);
  model->start();
  model->items()[0]->setResult(OperationResult::success(), QByteArray("/dest/small.txt"));
  model->items()[1]->setResult(OperationResult::failed(refusedOperationError()), std::nullopt);
  performers_[0]->reportCompletion();
  drainMainQueue();
  ASSERT_EQ(collection_->createdItems["/dest"].size(), 1);
  EXPECT_EQ(model->state(), OperationsManagerState::completed(1, 10, 1));

  small_->setCollected(false);  // the succeeded item left the list; it stays in the run
  model->start();
  ASSERT_EQ(performers_.size(), 2u);
  ASSERT_EQ(performers_[1]->items.size(), 2u);
  performers_[1]->items[1]->setResult(OperationResult::success(), QByteArray("/dest/large.txt"));
  performers_[1]->reportCompletion();
  drainMainQueue();
  EXPECT_EQ(model->state(), OperationsManagerState::completed(2, 30, 0));
  ASSERT_EQ(collection_->createdItems.keys(), QList<QByteArray>{"/dest"});
  ASSERT_EQ(collection_->createdItems["/dest"].size(), 1);
  EXPECT_EQ(collection_->createdItems["/dest"][0].getName(), QByteArray("large.txt"));
}

// No destination: the user cancelled the folder choice, or the Selected
// list is gone. Nothing runs, no alert shows, and the model waits again.
TEST_F(OperationsManagerTest, WithoutADestinationTheRunEndsQuietlyAndTheModelWaitsAgain) {
  struct Case {
    const char* name;
    bool withSheet;
    bool collectionGone;
    OperationsCallLog expected;
  };
  const Case cases[] = {
      {"folder choice cancelled with the sheet",
       true,
       false,
       {"showUI", "view state review", "view action 1", "didStart 1", "askDestination 1", "view state review",
        "finishWithUI 1"}},
      {"folder choice cancelled without the sheet",
       false,
       false,
       {"view state review", "view action 1", "didStart 1", "askDestination 1", "view state review",
        "finishWithUI 0"}},
      {"Selected list gone", false, true, {"view state review", "view action 1", "view state review"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    collection_ = std::make_shared<RecordingCollection>(log_);
    collection_->destination = std::nullopt;
    const auto model = makeModel(CollectionAction::move);
    if (c.collectionGone) collection_.reset();
    if (c.withSheet) {
      model->performOpeationsWithUI(true);
      model->viewRepresentation();
      model->start();
    } else {
      model->viewRepresentation();
      model->performOpeationsWithUI(false);
    }
    EXPECT_TRUE(model->state().isReview());
    EXPECT_FALSE(model->isBusy());
    drainMainQueue();
    EXPECT_EQ(log_, c.expected);
    EXPECT_TRUE(performers_.empty());
    EXPECT_TRUE(model->items()[0]->state().isReview());
  }
}

// While the folder chooser is open (its event loop runs what the model
// queued), the sheet still shows what it showed: nothing is being moved or
// copied yet. Cancelled, a first run goes back to the review, a retry to the
// outcome of the run it retried, with its failed item and its Retry.
TEST_F(OperationsManagerTest, TheSheetIsToldOfARunOnlyOnceItsFolderIsChosen) {
  struct Case {
    const char* name;
    bool retry;
    bool chosen;
    OperationsCallLog whileChoosing;
    OperationsCallLog afterTheAnswer;
  };
  const Case cases[] = {
      {"a first run, folder chosen", false, true, {}, {"view state inProgress 0"}},
      {"a first run, choice cancelled", false, false, {}, {"view state review", "finishWithUI 1"}},
      {"a retry, folder chosen", true, true, {}, {"view state inProgress 0"}},
      {"a retry, choice cancelled", true, false, {}, {"view state completed 1 10 1", "finishWithUI 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    performers_.clear();
    collection_ = std::make_shared<RecordingCollection>(log_);
    const auto model = makeModel(CollectionAction::copy);
    model->performOpeationsWithUI(true);
    model->viewRepresentation();
    const OperationsManagerState reviewed = c.retry ? OperationsManagerState::completed(1, 10, 1)
                                                    : OperationsManagerState::review();
    if (c.retry) {
      model->start();
      model->items()[0]->setResult(OperationResult::success(), QByteArray("/dest/small.txt"));
      model->items()[1]->setResult(OperationResult::failed(refusedOperationError()), std::nullopt);
      performers_[0]->reportCompletion();
      drainMainQueue();
      ASSERT_EQ(model->state(), reviewed);
    }
    collection_->destination = c.chosen ? std::optional<QByteArray>("/dest") : std::nullopt;
    size_t asked = 0;
    OperationsCallLog whileChoosing;
    collection_->whileAsked = [&] {
      asked = log_.size();
      drainMainQueue();
      whileChoosing = logFrom(asked);
    };
    model->start();
    EXPECT_TRUE(model->isBusy() || !c.chosen);
    drainMainQueue();
    EXPECT_EQ(whileChoosing, c.whileChoosing);
    EXPECT_EQ(logFrom(asked), c.afterTheAnswer);
    if (!c.chosen) {
      EXPECT_EQ(model->state(), reviewed);
      EXPECT_FALSE(model->isBusy());
      EXPECT_EQ(model->items()[1]->state().isFailed(), c.retry);
    }
  }
}

TEST_F(OperationsManagerTest, TheActionMenuChoosesTheNextRunsAction) {
  const auto menu = std::make_shared<InMemoryActionMenu>();
  const auto model = makeModel(CollectionAction::remove);
  menu->addWithListener(model);
  menu->setAction(CollectionAction::move);  // no view model yet
  EXPECT_EQ(model->action(), CollectionAction::move);
  EXPECT_TRUE(log_.empty());

  model->performOpeationsWithUI(true);
  model->viewRepresentation();
  menu->setAction(CollectionAction::copy);
  menu->setAction(CollectionAction::copy);  // the same action is told again
  model->start();
  ASSERT_EQ(performers_.size(), 1u);
  EXPECT_EQ(performers_[0]->action, CollectionAction::copy);
  EXPECT_EQ(log_, (OperationsCallLog{"showUI", "view state review", "view action 1", "view action 2",
                                     "view action 2", "didStart 2", "askDestination 2"}));
}

// A quit asks the run to end its item in progress; whoever waits hears of
// it only once the results are in the Selected list, so nothing quits
// before the list and the tree know what happened. Without a run (before
// the start, after the completion) the answer comes at once.
TEST_F(OperationsManagerTest, FinishingTheCurrentItemWaitsUntilTheResultsAreHandedOn) {
  const auto model = makeModel(CollectionAction::move);
  int settled = 0;
  model->finishCurrentItem([&settled] { ++settled; });
  EXPECT_EQ(settled, 1);

  model->performOpeationsWithUI(false);
  ASSERT_EQ(performers_.size(), 1u);
  model->finishCurrentItem([this, &settled] {
    ++settled;
    log_.push_back("settled");
  });
  EXPECT_EQ(performers_[0]->stopRequests, 1);
  EXPECT_EQ(settled, 1);
  drainMainQueue();
  EXPECT_EQ(settled, 1);

  // The performer ended the first item and left the second in review.
  performers_[0]->items[0]->setState(OperationResult::success());
  const size_t before = log_.size();
  performers_[0]->reportCompletion({small_->getFullPath()}, {small_->getFullPath()});
  drainMainQueue();
  EXPECT_EQ(logFrom(before), (OperationsCallLog{"updateOnComplete", "finishWithUI 0", "settled"}));
  EXPECT_TRUE(model->items()[1]->state().isReview());

  model->finishCurrentItem([&settled] { ++settled; });
  EXPECT_EQ(settled, 3);
  EXPECT_EQ(performers_[0]->stopRequests, 1);
}

TEST_F(OperationsManagerTest, SelectionChangesReachTheSheetThroughTheViewModel) {
  const auto model = makeModel(CollectionAction::remove);
  model->onSelectionChanged();  // no view model: nobody to tell
  EXPECT_TRUE(log_.empty());
  model->viewRepresentation();
  view_->sheet.reset();  // a view model nobody listens to
  model->onSelectionChanged();
  view_->sheet = sheet_;
  model->onSelectionChanged();
  EXPECT_EQ(log_, (OperationsCallLog{"view state review", "view action 0", "sheet items"}));
}

}  // namespace

namespace {

// The Selected list's owner installs the view model once for every model it
// makes.
class InstalledOperationsHooksTest : public OperationsManagerTest {
 protected:
  void TearDown() override {
    OperationsManagerTest::TearDown();
    OperationsViewRepresentation::setFactory({});
  }
};

TEST_F(InstalledOperationsHooksTest, AModelWithoutItsOwnServicesUsesTheInstalledOnes) {
  OperationsViewRepresentation::setFactory([this](const OperationsViewRepresentation::Items& items) {
    return std::make_shared<RecordingViewRepresentation>(log_, items);
  });
  collection_->destination = std::nullopt;
  const auto model = OperationsManager::create({ItemRef(tree_.tree, small_)}, CollectionAction::copy, collection_);
  EXPECT_TRUE(std::dynamic_pointer_cast<RecordingViewRepresentation>(model->viewRepresentation()));
  model->start();
  drainMainQueue();
  EXPECT_EQ(log_, (OperationsCallLog{"view state review", "view action 2", "didStart 2", "askDestination 2",
                                     "view state review", "finishWithUI 0"}));
}

TEST_F(InstalledOperationsHooksTest, UntilOneIsInstalledAModelShowsTheStandInView) {
  const auto model = OperationsManager::create({ItemRef(tree_.tree, small_)}, CollectionAction::remove, collection_);
  EXPECT_TRUE(std::dynamic_pointer_cast<OperationsViewRepresentationStandIn>(model->viewRepresentation()));
}

}  // namespace
