/*
 * These tests drive the freeing and the periodic measuring of purgeable disk space without a real
 * system, clock, window or diagram. A fixture puts doubles for all of these into one environment
 * and builds cleaners on it. A recovery run goes from the confirmation through the capacity query
 * and the request to the system, then through timed checks of the estimate, and ends with a result
 * that the listener animates. A refresh measures the observed volumes one after another and
 * corrects their entries. Time moves just when a test advances the clock, but work handed to the
 * main thread needs the event loop, so most tests alternate between advancing the clock and
 * processing events.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ByteUnits.h"
#include "EventLoop.h"
#include "mounts/PurgeableSpaceProvider.h"
#include "runtime/NotificationCenter.h"
#include "scan/DiskSpaceRecoveryOperation.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/PurgeableSpaceAlerts.h"
#include "scan/PurgeableSpaceCleaner.h"
#include "scan/PurgeableSpaceCleanerListener.h"
#include "scan/RecoveryResultObject.h"
#include "scan/SpecialSystemItem.h"
#include "scan/VolumeSystemItem.h"

namespace {

using namespace std::chrono_literals;
using Clock = PurgeableSpaceEnvironment::Clock;

// A clock that moves only when told, with the timers that run on it.
class ManualPurgeClock {
 public:
  // Starts 1000 hours after the epoch, so the current time cannot coincide with a
  // default-constructed time point.
  Clock::time_point now = Clock::time_point() + 1000h;

  // Moves the clock and runs every one-shot and repeating timer that fell due.
  void advance(Clock::duration by) {
    // The time moves first and the work runs last, so every callback sees the final time, not the
    // moment it was due. Callbacks are gathered before any of them runs because they may schedule
    // new work, which would invalidate the iterators here. What they schedule waits for the next
    // advance, even with a delay of zero.
    now += by;
    std::vector<std::function<void()>> due;
    for (auto at = delayed_.begin(); at != delayed_.end();) {
      if (at->first <= now) {
        due.push_back(std::move(at->second));
        at = delayed_.erase(at);
      } else {
        ++at;
      }
    }
    for (const auto& [id, timer] : repeating_) {
      // A large step yields several ticks: with an interval of 100 s, advancing by 250 s moves
      // `next` from 100 to 200 to 300 and queues two ticks. The callback is copied, so a tick
      // already queued still runs if its timer is destroyed by earlier work in the same step.
      while (timer->next <= now) {
        timer->next += timer->interval;
        due.push_back(timer->tick);
      }
    }
    // One-shots run in the order they were scheduled, then the ticks of the repeating timers;
    // nothing is sorted by due time.
    for (const auto& work : due) work();
  }
  // The runs schedule their next check as a one-shot, so this count tells a test whether a run is
  // waiting for one.
  size_t pendingOneShots() const { return delayed_.size(); }
  size_t runningTimers() const { return repeating_.size(); }

  // The closures keep a pointer to this clock, so it has to outlive whatever uses the environment.
  void install(PurgeableSpaceEnvironment& environment) {
    environment.now = [this] { return now; };
    environment.after = [this](Clock::duration delay, std::function<void()> work) {
      delayed_.emplace_back(now + delay, std::move(work));
    };
    environment.repeat = [this](Clock::duration interval, std::function<void()> tick) {
      const int id = nextId_++;
      repeating_[id] = std::make_shared<Repeating>(Repeating{now + interval, interval, std::move(tick)});
      // The caller owns the timer through this handle; there is no other way to stop it.
      return std::unique_ptr<PurgeableSpaceEnvironment::RepeatingTimer>(new Handle(*this, id));
    };
  }

 private:
  struct Repeating {
    Clock::time_point next;
    Clock::duration interval;
    std::function<void()> tick;
  };
  // Ties the registration to the handle's lifetime: destroying it removes the timer from the map.
  // It refers to the clock and therefore has to be gone before the clock is.
  struct Handle : PurgeableSpaceEnvironment::RepeatingTimer {
    Handle(ManualPurgeClock& clock, int id) : clock(clock), id(id) {}
    ~Handle() override { clock.repeating_.erase(id); }
    ManualPurgeClock& clock;
    int id;
  };
  std::vector<std::pair<Clock::time_point, std::function<void()>>> delayed_;
  std::map<int, std::shared_ptr<Repeating>> repeating_;
  int nextId_ = 1;
};

// A system with purgeable space: an estimate per volume that the test sets,
// and the recovery requests it received, answered by the test.
class PurgeableSystemDouble : public PurgeableSpaceProvider {
 public:
  // Each call is recorded, so tests can check the order and the number of measurements. A path
  // without an estimate measures as 0 bytes, because the map creates the missing entry.
  uint64_t purgeableBytes(const std::string& volumePath) override {
    std::lock_guard lock(mutex_);
    measured_.push_back(volumePath);
    return estimates_[volumePath];
  }
  // The completion is kept, not called, so a run stays open until the test answers. A further
  // request replaces the completion of the one before.
  void startRecovery(const std::string& volumePath, uint64_t wantedFreeBytes, RecoveryCompletion completion) override {
    std::lock_guard lock(mutex_);
    requests_.push_back({volumePath, wantedFreeBytes});
    completion_ = std::move(completion);
  }

  void setEstimate(const std::string& volumePath, uint64_t bytes) {
    std::lock_guard lock(mutex_);
    estimates_[volumePath] = bytes;
  }
  // One answer of the system to the last request.
  void answer(std::optional<std::string> error = std::nullopt) {
    RecoveryCompletion completion;
    {
      std::lock_guard lock(mutex_);
      // Copied, not moved, so that one request can be answered several times, as the runs with two
      // answers need. There has to have been a request: calling an empty function would throw.
      completion = completion_;
    }
    // Called after the lock is released, because the completion may call back into this object and
    // the mutex is not recursive.
    completion(error ? false : true, 0, error);
  }
  struct Request {
    std::string path;
    uint64_t wanted;
  };
  // Returns a copy taken under the lock, so the test can look at it while other threads go on
  // adding requests.
  std::vector<Request> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::string> measured() {
    std::lock_guard lock(mutex_);
    return measured_;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, uint64_t> estimates_;
  std::vector<Request> requests_;
  std::vector<std::string> measured_;
  RecoveryCompletion completion_;
};

// Records the alerts; the confirmation answers what `confirm` says, or is
// kept for the test to answer when `confirm` is none.
class RecordingPurgeAlerts : public PurgeableSpaceAlerts {
 public:
  std::optional<bool> confirm = true;
  std::vector<std::pair<QByteArray, int64_t>> confirmations;
  std::function<void(bool)> pendingConfirmation;
  std::vector<int64_t> results;
  std::vector<QString> errors;
  std::vector<int> refusals;
  int nothingFreed = 0;

  void showConfirmAlertIfNeed(const QByteArray& volumePath, int64_t size,
                              std::function<void(bool)> completion) override {
    confirmations.emplace_back(volumePath, size);
    if (confirm) {
      // Answers inside the call itself, so a confirmed run has already gone on to the next step
      // when freeUpPurgeableSpace returns.
      completion(*confirm);
    } else {
      // Holds one confirmation at a time. A test that wants to answer an earlier one has to move
      // it out before the next alert arrives.
      pendingConfirmation = std::move(completion);
    }
  }
  void showRecoveryResult(int64_t freedBytes) override { results.push_back(freedBytes); }
  void showError(const QString& message) override { errors.push_back(message); }
  void showCanPerformAlert(int action) override { refusals.push_back(action); }
  void showNothingFreedError() override { ++nothingFreed; }
};

// The diagram as the cleaner sees it: it shows `shownEntry`'s volume, and
// "animates" a handed result by stepping it to its end and running its
// completion, as the cut animation does at its end.
class RecordingCleanerListener : public PurgeableSpaceCleanerListener {
 public:
  // Null means that the diagram shows no purgeable entry, so a refresh changes the entries
  // directly instead of handing them over.
  SpecialSystemItem* shownEntry = nullptr;
  bool runsCompletion = true;
  std::vector<bool> states;
  std::vector<std::shared_ptr<RecoveryResultObject>> handed;

  void purgeableSpaceCleanerStateChanged(bool running) override { states.push_back(running); }
  void purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result) override {
    handed.push_back(result);
    // With this off, the result is recorded but the entry keeps its size and the completion does
    // not run; the test can then play the end of the animation itself.
    if (!runsCompletion) return;
    result->updateSizeWith(0.5);
    result->updateSizeWith(1.0);
    if (result->completion()) result->completion()();
  }
  SpecialSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const override { return shownEntry; }
};

// A scanned volume: one 10 GB file and, unless none, a purgeable entry.
struct ScannedVolume {
  // The items live in the arena of this tree, so the raw pointers below are valid just as long as
  // the tree is.
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  VolumeSystemItem* volume = nullptr;
  SpecialSystemItem* purgeable = nullptr;
  FileSystemItem* file = nullptr;

  explicit ScannedVolume(const char* path, std::optional<int64_t> purgeableSize = 5 * GB) {
    volume = VolumeSystemItem::initWithPath(tree->mainArena(), path, 100 * GB, 50 * GB);
    tree->setRoot(volume);
    file = FileSystemItem::initWithPathSize(tree->mainArena(), "file", volume, 10 * GB, 0, false, false);
    if (purgeableSize) {
      purgeable = SpecialSystemItem::initWithType(tree->mainArena(), SpecialSystemItemType::purgeable, volume,
                                                  QStringLiteral("Purgeable Disk Space"), *purgeableSize);
      // Being a child of the volume is not enough: the volume is also told which of its items is
      // the purgeable entry.
      volume->setPurgeableSpaceItem(purgeable);
    }
    // Sums up once the children are in place. With the default entry the volume's total is 10 GB +
    // 5 GB = 15 GB, the figure from which the expected totals in the tests are derived.
    volume->calctotalsizeex();
  }
};

class PurgeableSpaceCleanerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment has to be complete before makeCleaner() passes it to a cleaner.
    clock.install(environment);
    environment.provider = system;
    // Reads `capacity` at the time of the call, so a test can still change it after SetUp. The
    // paths are kept to show whether, and how often, the capacity was asked for.
    environment.availableCapacity = [this](const QByteArray& path) -> std::optional<int64_t> {
      capacityAskedFor.push_back(path);
      return capacity;
    };
  }

  std::shared_ptr<PurgeableSpaceCleaner> makeCleaner() {
    auto cleaner = std::make_shared<PurgeableSpaceCleaner>(environment);
    cleaner->setListener(listener);
    cleaner->setWindow(alerts);
    return cleaner;
  }

  // Starts freeing the volume's entry with the system reporting `estimate`,
  // answers the request `answers` times and waits for the first check.
  std::shared_ptr<PurgeableSpaceCleaner> startRun(const ScannedVolume& scanned, uint64_t estimate, int answers = 1) {
    // The estimate is what the later checks will measure. The size at the start of the run is that
    // of the entry, 5 GB by default, so a different estimate here already means a change.
    system->setEstimate(scanned.volume->getFullPath().toStdString(), estimate);
    auto cleaner = makeCleaner();
    cleaner->freeUpPurgeableSpace(scanned.purgeable);
    for (int answer = 0; answer < answers; ++answer) system->answer();
    EXPECT_TRUE(settleRun(*cleaner));
    return cleaner;
  }

  // Lets the hops to the main thread run until the run has scheduled its
  // next check or ended.
  bool settleRun(PurgeableSpaceCleaner& cleaner) {
    // Either condition will do, so callers have to check isProcessing() themselves to know which
    // one was met. It returns at once if a check is already scheduled.
    return processEventsUntil([&] { return clock.pendingOneShots() > 0 || !cleaner.isProcessing(); });
  }

  // Declared before the environment, the alerts and the listener, and so destroyed after them,
  // which keeps the clock alive for the closures installed in the environment.
  ManualPurgeClock clock;
  PurgeableSpaceEnvironment environment;
  std::shared_ptr<PurgeableSystemDouble> system = std::make_shared<PurgeableSystemDouble>();
  std::shared_ptr<RecordingPurgeAlerts> alerts = std::make_shared<RecordingPurgeAlerts>();
  std::shared_ptr<RecordingCleanerListener> listener = std::make_shared<RecordingCleanerListener>();
  std::optional<int64_t> capacity = 20 * GB;
  std::vector<QByteArray> capacityAskedFor;
};

// The size is start + (end - start) * progress, and the difference goes into the volume's total.
// From 5 GB to 1 GB at 0.5 the entry is 3 GB and the total 13 GB. From 10 to 0 bytes at one third
// the value is 6.67 and becomes 6, so the interpolated size is cut off, not the amount taken away.
TEST(RecoveryResultObject, StepsTheEntryAndPassesTheChangeUpTheTotals) {
  struct Step {
    double progress;
    int64_t entry;
    int64_t total;  // the volume's total afterwards
  };
  struct Case {
    const char* what;
    int64_t start;
    int64_t end;
    std::vector<Step> steps;
  } cases[] = {
      {"shrinks 5 to 1 GB", 5 * GB, 1 * GB, {{0.5, 3 * GB, 13 * GB}, {1.0, 1 * GB, 11 * GB}}},
      {"grows 1 to 5 GB", 1 * GB, 5 * GB, {{0.25, 2 * GB, 12 * GB}, {1.0, 5 * GB, 15 * GB}}},
      {"progress 0 keeps the start", 5 * GB, 1 * GB, {{0.0, 5 * GB, 15 * GB}}},
      {"a step back up is passed on too", 4 * GB, 0, {{0.75, 1 * GB, 11 * GB}, {0.5, 2 * GB, 12 * GB}}},
      {"rounds toward zero", 10, 0, {{1.0 / 3.0, 6, 10 * GB + 6}}},
  };
  for (const Case& c : cases) {
    ScannedVolume scanned("/vol", c.start);
    ASSERT_EQ(scanned.volume->gettotalsize(), 10 * GB + c.start) << c.what;
    RecoveryResultObject result(scanned.purgeable, c.end, [] {});
    EXPECT_EQ(result.startSize(), c.start) << c.what;
    for (const Step& step : c.steps) {
      // Progress is measured from the start size, not from the step before, so going back from
      // 0.75 to 0.5 makes the entry larger again.
      result.updateSizeWith(step.progress);
      EXPECT_EQ(scanned.purgeable->gettotalsize(), step.entry) << c.what << " at " << step.progress;
      EXPECT_EQ(scanned.volume->gettotalsize(), step.total) << c.what << " at " << step.progress;
    }
  }
}

// Neither a parent nor a completion is required. Halfway from 8 GB to 2 GB gives 5 GB.
TEST(RecoveryResultObject, AnEntryWithoutParentOnlyChangesItself) {
  auto tree = ItemTree::create();
  SpecialSystemItem* entry = SpecialSystemItem::initWithType(tree->mainArena(), SpecialSystemItemType::purgeable,
                                                             nullptr, QStringLiteral("P"), 8 * GB);
  RecoveryResultObject result(entry, 2 * GB, nullptr);
  result.updateSizeWith(0.5);
  EXPECT_EQ(entry->gettotalsize(), 5 * GB);
}

// An update is asked for just when state 1, 2 or 3 goes back to 0. Leaving state 4, staying at 0
// or changing to another state that is not 0 does not ask for one.
TEST(PurgeableSpaceCleanerStates, OnlyTheEndOfACopyMoveOrRemovalAsksForAnUpdate) {
  const struct {
    int oldState;
    int newState;
    bool update;
  } cases[] = {{1, 0, true}, {2, 0, true}, {3, 0, true}, {4, 0, false}, {0, 0, false}, {0, 1, false}, {1, 2, false}, {3, 4, false}, {2, 3, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(c.oldState, c.newState), c.update)
        << c.oldState << " -> " << c.newState;
  }
}

// ---------------------------------------------------------------- Runs

TEST_F(PurgeableSpaceCleanerTest, ARunThatIsNotConfirmedOrCannotReadTheCapacityAsksTheSystemNothing) {
  ScannedVolume scanned("/vol");
  {
    alerts->confirm = false;
    auto cleaner = makeCleaner();
    cleaner->freeUpPurgeableSpace(scanned.purgeable);
    EXPECT_EQ(alerts->confirmations, (std::vector<std::pair<QByteArray, int64_t>>{{"/vol", 5 * GB}}));
    EXPECT_FALSE(cleaner->isProcessing());
    // The capacity is read after the confirmation, so a refused run does not even ask for it.
    EXPECT_TRUE(capacityAskedFor.empty());
  }
  {
    alerts->confirm = true;
    capacity = std::nullopt;
    auto cleaner = makeCleaner();
    cleaner->freeUpPurgeableSpace(scanned.purgeable);
    EXPECT_FALSE(cleaner->isProcessing());
    EXPECT_EQ(alerts->errors, (std::vector<QString>{"Undefined volume free size"}));
  }
  // The condition is never met, so the event loop runs for its full time. Work that was wrongly
  // queued for the main thread gets its chance to run before the checks below.
  processEventsUntil([] { return false; }, 50);
  EXPECT_TRUE(system->requests().empty());
  EXPECT_TRUE(listener->states.empty());
}

// The wanted free space is the entry's size plus the available capacity: 5 GB + 20 GB = 25 GB. A
// negative capacity counts as 0, so -3 gives 5 GB and does not wrap around in the unsigned sum.
TEST_F(PurgeableSpaceCleanerTest, AConfirmedRunAsksForThePurgeableSpacePlusTheAvailableCapacity) {
  const struct {
    std::optional<int64_t> available;
    uint64_t wanted;
  } cases[] = {{20 * GB, 25 * GB}, {0, 5 * GB}, {-3, 5 * GB}};
  for (const auto& c : cases) {
    ScannedVolume scanned("/vol");
    capacity = c.available;
    const size_t before = system->requests().size();
    // Each case needs a new cleaner, as the run is left unanswered and a cleaner with a confirmed
    // run refuses the next one.
    auto cleaner = makeCleaner();
    cleaner->freeUpPurgeableSpace(scanned.purgeable);
    EXPECT_TRUE(cleaner->isProcessing());
    ASSERT_EQ(system->requests().size(), before + 1);
    EXPECT_EQ(system->requests().back().path, "/vol");
    EXPECT_EQ(system->requests().back().wanted, c.wanted);
  }
  EXPECT_EQ(capacityAskedFor, (std::vector<QByteArray>(3, "/vol")));
}

TEST_F(PurgeableSpaceCleanerTest, AWaitingConfirmationStartsTheRunWhenGivenAndNothingWhenItsRunWasReplaced) {
  alerts->confirm = std::nullopt;
  ScannedVolume scanned("/vol");
  auto cleaner = makeCleaner();
  cleaner->freeUpPurgeableSpace(scanned.purgeable);
  // Taken out before the second call, which would overwrite it.
  auto first = std::move(alerts->pendingConfirmation);
  cleaner->freeUpPurgeableSpace(scanned.purgeable);  // replaces the waiting run
  // The late answer belongs to a run that is no longer the current one, so even a yes must not
  // reach the system. This differs from a run that has been confirmed, which is kept while the new
  // request is refused.
  first(true);
  EXPECT_TRUE(system->requests().empty());
  alerts->pendingConfirmation(true);
  EXPECT_EQ(system->requests().size(), 1u);
  EXPECT_TRUE(cleaner->isProcessing());
}

TEST_F(PurgeableSpaceCleanerTest, AFailedRequestShowsTheSystemsMessageAndEndsTheRun) {
  ScannedVolume scanned("/vol");
  auto cleaner = makeCleaner();
  cleaner->freeUpPurgeableSpace(scanned.purgeable);
  system->answer(std::string("The disk is busy"));
  // Waits for both conditions, because the end of the run and the listener's second state change
  // need not be visible at the same moment.
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->isProcessing() && listener->states.size() == 2; }));
  EXPECT_EQ(alerts->errors, (std::vector<QString>{"The disk is busy"}));
  EXPECT_EQ(listener->states, (std::vector<bool>{true, false}));
  EXPECT_EQ(clock.pendingOneShots(), 0u);
}

TEST_F(PurgeableSpaceCleanerTest, FreedSpaceIsAnimatedDownAndTheResultShownAfterTheAnimation) {
  ScannedVolume scanned("/vol");
  // A second answer is watched by the same checks.
  auto cleaner = startRun(scanned, 5 * GB, 2);
  // The two answers must not start two chains of checks, or the estimate would be measured twice
  // as often and the result could be handed over twice.
  EXPECT_EQ(clock.pendingOneShots(), 1u);

  // Nothing freed yet: the run keeps checking.
  clock.advance(10s);
  // The advance took the old check off the clock, so a pending one-shot here is a newly scheduled
  // check. The measured 5 GB equals the size at the start, which counts as nothing freed.
  ASSERT_TRUE(processEventsUntil([&] { return system->measured().size() == 1 && clock.pendingOneShots() == 1; }));
  EXPECT_TRUE(cleaner->isProcessing());
  EXPECT_TRUE(listener->handed.empty());

  system->setEstimate("/vol", 1 * GB);
  clock.advance(10s);
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->isProcessing() && listener->states.size() == 2; }));
  ASSERT_EQ(listener->handed.size(), 1u);
  EXPECT_EQ(listener->handed[0]->startSize(), 5 * GB);
  EXPECT_EQ(listener->handed[0]->endSize(), 1 * GB);
  EXPECT_EQ(scanned.purgeable->gettotalsize(), 1 * GB);
  EXPECT_EQ(scanned.volume->gettotalsize(), 11 * GB);
  // The amount shown is what the entry lost, 5 GB - 1 GB = 4 GB.
  EXPECT_EQ(alerts->results, (std::vector<int64_t>{4 * GB}));
  EXPECT_EQ(listener->states, (std::vector<bool>{true, false}));
  EXPECT_EQ(clock.pendingOneShots(), 0u);
}

// The run is not over when the space has been freed but when the listener calls the result's
// completion. A listener that never calls it keeps the cleaner busy.
TEST_F(PurgeableSpaceCleanerTest, TheResultWaitsForTheDiagramsAnimation) {
  listener->runsCompletion = false;
  ScannedVolume scanned("/vol");
  auto cleaner = startRun(scanned, 1 * GB);
  clock.advance(10s);
  ASSERT_TRUE(processEventsUntil([&] { return listener->handed.size() == 1; }));
  EXPECT_TRUE(cleaner->isProcessing());
  EXPECT_TRUE(alerts->results.empty());
  // Ends the run within the call, so the checks below need no event loop.
  listener->handed[0]->completion()();
  EXPECT_FALSE(cleaner->isProcessing());
  EXPECT_EQ(alerts->results, (std::vector<int64_t>{4 * GB}));
}

// Thirty checks, 10 s apart, come to 300 s. The estimate of 6 GB is above the initial 5 GB, which
// is neither progress nor an error, and the run closes with its own alert instead of a result.
TEST_F(PurgeableSpaceCleanerTest, ARunThatFreesNothingEndsAfterThirtyChecks) {
  ScannedVolume scanned("/vol");
  // An estimate that grows above the initial amount counts as nothing freed.
  auto cleaner = startRun(scanned, 6 * GB, 2);
  for (int check = 1; check <= 30; ++check) {
    // Each round has to wait for the next check to be scheduled, or the advance would find nothing
    // due and the count would be off.
    ASSERT_TRUE(settleRun(*cleaner)) << check;
    ASSERT_TRUE(cleaner->isProcessing()) << check;
    ASSERT_EQ(clock.pendingOneShots(), 1u) << check;
    clock.advance(10s);
  }
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->isProcessing() && listener->states.size() == 2; }));
  EXPECT_EQ(system->measured().size(), 30u);
  EXPECT_EQ(clock.pendingOneShots(), 0u);
  EXPECT_EQ(alerts->nothingFreed, 1);
  EXPECT_TRUE(alerts->errors.empty());
  EXPECT_EQ(listener->states, (std::vector<bool>{true, false}));
  EXPECT_TRUE(alerts->results.empty());
}

TEST_F(PurgeableSpaceCleanerTest, ASecondRequestDuringARunIsRefusedAndNoWindowMeansNoRun) {
  ScannedVolume scanned("/vol");
  auto cleaner = makeCleaner();
  cleaner->freeUpPurgeableSpace(scanned.purgeable);
  const auto running = cleaner->currentRecoveryOperation();
  cleaner->freeUpPurgeableSpace(scanned.purgeable);
  EXPECT_EQ(cleaner->currentRecoveryOperation(), running);
  EXPECT_TRUE(cleaner->isProcessing());
  EXPECT_EQ(alerts->errors, (std::vector<QString>{PurgeableSpaceCleaner::notCompletedMessage()}));
  EXPECT_EQ(system->requests().size(), 1u);
  // The same state seen from outside: while a run is going on, the answer is no and an alert with
  // the given action is shown. An idle cleaner, as below, says yes.
  EXPECT_FALSE(cleaner->validateOnCanPerformWithAction(1));
  EXPECT_EQ(alerts->refusals, (std::vector<int>{1}));

  // Gets no window, so there is nobody to ask for a confirmation and the request ends without an
  // operation.
  auto windowless = std::make_shared<PurgeableSpaceCleaner>(environment);
  windowless->freeUpPurgeableSpace(scanned.purgeable);
  EXPECT_FALSE(windowless->currentRecoveryOperation());
  EXPECT_TRUE(windowless->validateOnCanPerformWithAction(0));
  // The one confirmation is that of the first run; neither the refused request nor the cleaner
  // without a window asked for another.
  EXPECT_EQ(alerts->confirmations.size(), 1u);
}

// ---------------------------------------------------------------- Refresh

TEST_F(PurgeableSpaceCleanerTest, ActivationStartsTheTimerButMeasuresOnlyOnceTheGapHasPassed) {
  ScannedVolume a("/vol/A");
  auto cleaner = makeCleaner();
  // Any item of the volume will do; the cleaner finds the volume and its purgeable entry from it.
  cleaner->startObserveFor(a.file);

  // Becoming active for the first time starts the timer without measuring.
  NotificationCenter::defaultCenter().post(PurgeableSpaceCleaner::kDidBecomeActiveNotification);
  EXPECT_EQ(clock.runningTimers(), 1u);
  EXPECT_FALSE(cleaner->curGetOperation());

  // 100 s is still within the gap, so the second activation measures nothing, and it must not
  // leave a second timer running.
  clock.advance(100s);
  NotificationCenter::defaultCenter().post(PurgeableSpaceCleaner::kDidBecomeActiveNotification);
  EXPECT_EQ(clock.runningTimers(), 1u);
  EXPECT_FALSE(cleaner->curGetOperation());

  system->setEstimate("/vol/A", 2 * GB);
  clock.advance(300s);  // the timer ticks 300 s after the last activation
  EXPECT_TRUE(cleaner->curGetOperation());
  // The measurement comes back through the event loop. The current operation is cleared when the
  // queue is empty, so this is the point at which the entry has its new size.
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->curGetOperation(); }));
  EXPECT_EQ(a.purgeable->gettotalsize(), 2 * GB);
  EXPECT_EQ(a.volume->gettotalsize(), 12 * GB);

  NotificationCenter::defaultCenter().post(PurgeableSpaceCleaner::kDidResignActiveNotification);
  EXPECT_EQ(clock.runningTimers(), 0u);
}

TEST_F(PurgeableSpaceCleanerTest, ATickWhileVolumesAreQueuedQueuesNothingNew) {
  ScannedVolume a("/vol/A");
  ScannedVolume b("/vol/B");
  auto cleaner = makeCleaner();
  cleaner->startObserveFor(a.volume);
  cleaner->startObserveFor(b.volume);
  // 121 s is enough to get past the gap between refreshes. The first refresh starts measuring A at
  // once and leaves B in the queue, hence a stack size of 1.
  clock.advance(121s);
  cleaner->updatePurgeableSpaceForCachedVolumes();
  EXPECT_EQ(cleaner->stackSize(), 1u);
  // The gap has passed again, so it is the waiting B, not the gap, that keeps the second refresh
  // from queuing anything.
  clock.advance(121s);
  cleaner->updatePurgeableSpaceForCachedVolumes();
  EXPECT_EQ(cleaner->stackSize(), 1u);
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->curGetOperation(); }));
  EXPECT_EQ(system->measured(), (std::vector<std::string>{"/vol/A", "/vol/B"}));
}

TEST_F(PurgeableSpaceCleanerTest, UpdatesMeasureEachQueuedVolumeInTurnAndSkipWhatCannotBeMeasured) {
  ScannedVolume a("/vol/A");
  ScannedVolume noEntry("/vol/N", std::nullopt);
  auto folderTree = ItemTree::create();
  FolderSystemItem* folder =
      FolderSystemItem::initWithPathSizeNoParent(folderTree->mainArena(), "/home/u", nullptr, 0, 0, false, false);
  folderTree->setRoot(folder);
  auto cleaner = makeCleaner();

  // The root of this tree is a folder, not a volume, so there is nothing to measure.
  cleaner->updateValueFor(folder);
  EXPECT_FALSE(cleaner->curGetOperation());
  // A is asked for twice, once by its file and once by the volume itself, and is measured twice:
  // requests are not merged. The volume without a purgeable entry in between is passed over and
  // must not stop the queue.
  cleaner->updateValueFor(a.file);
  cleaner->updateValueFor(noEntry.file);
  cleaner->updateValueFor(a.volume);
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->curGetOperation(); }));
  EXPECT_EQ(system->measured(), (std::vector<std::string>{"/vol/A", "/vol/A"}));
}

TEST_F(PurgeableSpaceCleanerTest, TheShownVolumeIsHandedToTheDiagramAndAnotherChangedAtOnce) {
  ScannedVolume a("/vol/A");
  ScannedVolume b("/vol/B");
  listener->shownEntry = a.purgeable;
  // Without the animation A keeps its old size, which shows that the cleaner itself leaves a shown
  // entry alone.
  listener->runsCompletion = false;
  system->setEstimate("/vol/A", 1 * GB);
  system->setEstimate("/vol/B", 3 * GB);
  auto cleaner = makeCleaner();
  cleaner->updateValueFor(b.file);
  cleaner->updateValueFor(a.file);
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->curGetOperation(); }));

  EXPECT_EQ(b.purgeable->gettotalsize(), 3 * GB);
  // A changed volume that is not shown gets its total corrected as well: 10 GB + 3 GB.
  EXPECT_EQ(b.volume->gettotalsize(), 13 * GB);
  ASSERT_EQ(listener->handed.size(), 1u);
  EXPECT_EQ(listener->handed[0]->item(), a.purgeable);
  EXPECT_EQ(listener->handed[0]->startSize(), 5 * GB);
  EXPECT_EQ(listener->handed[0]->endSize(), 1 * GB);
  EXPECT_EQ(a.purgeable->gettotalsize(), 5 * GB);  // left to the animation
}

// Replacing a scan has to free the old tree at once, even while the cleaner observes it or a
// recovery run refers to its entry. After the reset, the raw pointers in ScannedVolume are
// dangling and must not be used.
TEST_F(PurgeableSpaceCleanerTest, TheCleanerKeepsNoScannedTreeAlive) {
  auto cleaner = makeCleaner();
  ScannedVolume replaced("/vol/A");
  ScannedVolume rescanned("/vol/A");
  std::weak_ptr<ItemTree> replacedTree = replaced.tree;
  std::weak_ptr<ItemTree> rescannedTree = rescanned.tree;
  cleaner->startObserveFor(replaced.file);
  cleaner->startObserveFor(rescanned.file);
  // Leaves a run open on the second tree, so that the run too is shown not to hold it.
  cleaner->freeUpPurgeableSpace(rescanned.purgeable);
  replaced.tree.reset();
  EXPECT_TRUE(replacedTree.expired());
  rescanned.tree.reset();
  EXPECT_TRUE(rescannedTree.expired());
  // The cleaner notices that the tree is gone and gives null instead of a dangling pointer.
  EXPECT_EQ(cleaner->specialItem(), nullptr);

  // The gone volume is skipped at the next refresh.
  clock.advance(121s);
  cleaner->updatePurgeableSpaceForCachedVolumes();
  EXPECT_FALSE(cleaner->curGetOperation());
}

}  // namespace

// Here the queue is empty while A is being measured, so the refresh does queue A again. Only
// volumes that are still waiting hold a refresh back, not the one being measured.
TEST_F(PurgeableSpaceCleanerTest, ARefreshDuringTheLastMeasurementWaitsForItAndAnUnchangedEntryIsNotAnimated) {
  ScannedVolume a("/vol/A");
  listener->shownEntry = a.purgeable;
  system->setEstimate("/vol/A", 5 * GB);  // as the entry already says
  auto cleaner = makeCleaner();
  cleaner->startObserveFor(a.volume);
  cleaner->updateValueFor(a.file);
  // Kept to compare identities: the operation running after the refresh has to be this same one.
  const auto running = cleaner->curGetOperation();
  ASSERT_TRUE(running);
  clock.advance(121s);
  cleaner->updatePurgeableSpaceForCachedVolumes();
  EXPECT_EQ(cleaner->curGetOperation(), running) << "the running measurement is not replaced";
  EXPECT_EQ(cleaner->stackSize(), 1u) << "the volume waits its turn";
  ASSERT_TRUE(processEventsUntil([&] { return !cleaner->curGetOperation(); }));
  // The second measurement is the queued one, made after the first had finished.
  EXPECT_EQ(system->measured(), (std::vector<std::string>{"/vol/A", "/vol/A"}));
  EXPECT_TRUE(listener->handed.empty()) << "an unchanged entry gives the diagram nothing to animate";
  EXPECT_EQ(a.purgeable->gettotalsize(), 5 * GB);
}
