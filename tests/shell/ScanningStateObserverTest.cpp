/*
 * Drives one observer through its two inputs, the selected path and the path being scanned, and
 * checks the state derived from them and who is told of it. The fixture registers a recorder
 * before each test body runs, and the recorder asks the observer for its state while being told,
 * so its list shows both how often listeners were called and what they could read then. The later
 * tests release or remove listeners, also from inside a notification, and check who still hears of
 * the change.
 */
#include <gtest/gtest.h>

#include "foundation/ObservableBoolean.h"
#include "shell/ScanningStateObserver.h"

namespace {

using State = ScanningStateObserverState;

class StateRecorder : public ScanningStateObserverListener {
 public:
  // Reads the state back from the observer, so a notification sent before the new state is in
  // place would record the old one.
  void scanningStateChanged(ScanningInfoObserver& observer) override { states.push_back(observer.state()); }
  std::vector<State> states;
};

class BooleanRecorder : public ObservableBooleanListener {
 public:
  void observableBooleanValueChanged(ObservableBoolean& sender) override { values.push_back(sender.value()); }
  std::vector<bool> values;
};

class ScanningStateObserverTest : public ::testing::Test {
 protected:
  ScanningStateObserverTest() : observer_(ScanningStateObserver::create()), recorder_(std::make_shared<StateRecorder>()) {
    observer_->add(recorder_);
  }
  // The fixture shares ownership of the recorder, so its states can still be read after a test has
  // removed it from the observer.
  std::shared_ptr<ScanningStateObserver> observer_;
  std::shared_ptr<StateRecorder> recorder_;
};

const QByteArray kA = "/Volumes/A";
const QByteArray kB = "/Volumes/B";

TEST_F(ScanningStateObserverTest, TellsListenersOncePerRealChangeThroughATypicalScan) {
  struct Step {
    const char* name;
    std::function<void(ScanningStateObserver&)> act;
    State state;
    std::vector<State> told;
  };
  // The rows run in order on one observer, so each starts from the paths the rows above left
  // behind. "select A again" gives scanningSelectedRoot only because the walk is still at A. An
  // empty last column means the state stayed the same and nobody may be told.
  const std::vector<Step> steps = {
      {"select A while idle", [](auto& o) { o.setSelectedVolumePath(kA); }, State::notScanning, {}},
      {"walk A", [](auto& o) { o.setScanningPath(kA); }, State::scanningSelectedRoot, {State::scanningSelectedRoot}},
      {"select B during the walk", [](auto& o) { o.setSelectedVolumePath(kB); }, State::scanningOtherRoot, {State::scanningOtherRoot}},
      {"select B again", [](auto& o) { o.setSelectedVolumePath(kB); }, State::scanningOtherRoot, {}},
      {"select A again", [](auto& o) { o.setSelectedVolumePath(kA); }, State::scanningSelectedRoot, {State::scanningSelectedRoot}},
      {"the walk moves on to B", [](auto& o) { o.setScanningPath(kB); }, State::scanningOtherRoot, {State::scanningOtherRoot}},
      {"the walk ends", [](auto& o) { o.setScanningPath(std::nullopt); }, State::notScanning, {State::notScanning}},
      {"nothing selected, walking", [](auto& o) {
         // No walk is running here, so clearing the selection leaves notScanning and tells nobody.
         // Only the second call changes the state, hence one entry, and a walk with nothing
         // selected counts as another root.
         o.setSelectedVolumePath(std::nullopt);
         o.setScanningPath(kA);
       },
       State::scanningOtherRoot,
       {State::scanningOtherRoot}},
  };
  for (const Step& step : steps) {
    // Emptied before each step, so that the comparison covers this step's notifications alone.
    recorder_->states.clear();
    step.act(*observer_);
    EXPECT_EQ(observer_->state(), step.state) << step.name;
    EXPECT_EQ(recorder_->states, step.told) << step.name;
  }
}

TEST_F(ScanningStateObserverTest, TheScanningBooleanFollowsThePathAndTellsItsOwnListeners) {
  auto booleanListener = std::make_shared<BooleanRecorder>();
  observer_->isScanning()->addWithListener(booleanListener);
  observer_->setScanningPath(kA);
  observer_->setScanningPath(kB);
  observer_->setScanningPath(std::nullopt);
  // Three calls give two values: the start at A tells true, the move from A to B leaves the
  // boolean true and tells nothing, and the end tells false.
  EXPECT_EQ(booleanListener->values, (std::vector<bool>{true, false}));
  EXPECT_FALSE(observer_->isScanning()->value());
}

TEST_F(ScanningStateObserverTest, SettingTheStateTellsOnlyOnADifferentValue) {
  // A new observer is already at notScanning, so this is no change.
  observer_->setState(State::notScanning);
  EXPECT_TRUE(recorder_->states.empty());
  observer_->setState(State::scanningOtherRoot);
  EXPECT_EQ(recorder_->states, std::vector{State::scanningOtherRoot});
  // The inputs did not change: the next update brings the derived state back.
  observer_->updateState();
  // Neither path was ever set, so updateState derives notScanning again. That differs from the
  // state set by hand and is told as a second change.
  EXPECT_EQ(recorder_->states, (std::vector{State::scanningOtherRoot, State::notScanning}));
}

TEST_F(ScanningStateObserverTest, PathsCompareAsTextUpToCanonicalEquivalence) {
  const QByteArray composed = "/Volumes/Caf\xc3\xa9";  // é as one code point
  const QByteArray decomposed = "/Volumes/Cafe\xcc\x81";  // e and a combining accent
  observer_->setSelectedVolumePath(composed);
  observer_->setScanningPath(decomposed);
  // The two spellings differ in their bytes, so a plain byte comparison would give
  // scanningOtherRoot here.
  EXPECT_EQ(observer_->state(), State::scanningSelectedRoot);
  observer_->setSelectedVolumePath(QByteArray("/volumes/caf\xc3\xa9"));
  EXPECT_EQ(observer_->state(), State::scanningOtherRoot) << "case counts";
  // Neither byte can occur in UTF-8. Decoding with replacement would turn both into the same
  // character and make two different paths equal, so such paths must still be told apart.
  EXPECT_FALSE(ScanningStateObserver::samePath(QByteArray("/x/\xff"), QByteArray("/x/\xfe")));
  EXPECT_TRUE(ScanningStateObserver::samePath(QByteArray("/x/\xff"), QByteArray("/x/\xff")));
}

TEST_F(ScanningStateObserverTest, ReleasedListenersAreSkipped) {
  auto shortLived = std::make_shared<StateRecorder>();
  observer_->add(shortLived);
  // Drops the last reference held here without calling remove. The next change must pass over this
  // listener and still reach recorder_.
  shortLived.reset();
  observer_->setScanningPath(kA);
  EXPECT_EQ(recorder_->states, std::vector{State::scanningOtherRoot});
  observer_->remove(recorder_.get());
  observer_->setScanningPath(std::nullopt);
  // The state went back to notScanning, but the removed recorder still has just its first entry.
  EXPECT_EQ(recorder_->states.size(), 1u);
}

// Runs an action of its own when told, as a list that closes on a state
// change removes itself (or a neighbour) from the observer.
class RemovingListener : public ScanningStateObserverListener {
 public:
  void scanningStateChanged(ScanningInfoObserver& observer) override {
    ++told;
    // The action is optional: second has none and would only be counted.
    if (onTold) onTold(observer);
  }
  std::function<void(ScanningInfoObserver&)> onTold;
  int told = 0;
};

TEST_F(ScanningStateObserverTest, ListenersRemovedWhileBeingToldAreSafeAndToldNoMore) {
  auto first = std::make_shared<RemovingListener>();
  auto second = std::make_shared<RemovingListener>();
  // Watches the release of second without keeping it alive.
  std::weak_ptr<RemovingListener> weakSecond = second;
  // The first removes itself and removes and releases the second.
  first->onTold = [&](ScanningInfoObserver& observer) {
    observer.remove(first.get());
    // Must come before the reset, after which second.get() would be null and name no listener.
    // Removing first is different: the test still owns it, so it outlives its own callback.
    observer.remove(second.get());
    second.reset();
  };
  // Taken out and added again below, so that the recorder stands behind the two listeners that
  // disappear during the walk.
  observer_->remove(recorder_.get());
  observer_->add(first);
  observer_->add(second);
  observer_->add(recorder_);
  observer_->setScanningPath(kA);
  EXPECT_EQ(first->told, 1);
  EXPECT_TRUE(weakSecond.expired()) << "released during the walk, skipped without harm";
  EXPECT_EQ(recorder_->states, std::vector{State::scanningOtherRoot}) << "later listeners are still told";

  // A listener that removes one not yet told in this walk keeps it from
  // being told.
  auto third = std::make_shared<RemovingListener>();
  third->onTold = [this](ScanningInfoObserver& observer) { observer.remove(recorder_.get()); };
  // Moves the recorder behind third, which then removes it before its turn comes. Its list must
  // therefore stay at the one entry from the walk above.
  observer_->remove(recorder_.get());
  observer_->add(third);
  observer_->add(recorder_);
  observer_->setScanningPath(std::nullopt);
  EXPECT_EQ(third->told, 1);
  EXPECT_EQ(first->told, 1) << "removed itself";
  EXPECT_EQ(recorder_->states, std::vector{State::scanningOtherRoot}) << "removed before its turn";
}

}  // namespace
