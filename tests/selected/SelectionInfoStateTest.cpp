/*
 * Checks that a selection state stores new numbers at once but tells its listeners later, from
 * queued calls. Tests use a listener that copies size and count out of the state each time it is
 * told, so the record shows when it was told and which values it found. The state must not keep
 * listeners alive, and neither a dead listener nor a state destroyed early may upset a pending
 * call.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <vector>

#include "selected/SelectionInfoState.h"

namespace {

// Writes down what the state held each time it was told.
class RecordingSelectionInfoListener : public SelectionInfoListener {
 public:
  // Keeps a reference, so the state must be alive whenever the listener is told.
  explicit RecordingSelectionInfoListener(const SelectionInfoState& state) : state_(state) {}
  void onSelectionInfoChanged() override { seen.push_back({state_.selectedSize(), state_.selectedCount()}); }

  struct Seen {
    int64_t size;
    int64_t count;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;

 private:
  const SelectionInfoState& state_;
};

void runQueuedCalls() { QCoreApplication::sendPostedEvents(); }

TEST(SelectionInfoState, StartsEmptyInModeTwoAndCountsItsItemsInTheCountText) {
  auto state = std::make_shared<SelectionInfoState>();
  EXPECT_EQ(state->mode(), SelectionInfoMode::countAndSize);
  EXPECT_EQ(static_cast<int>(state->mode()), 2);
  EXPECT_EQ(state->selectedCount(), 0);
  EXPECT_EQ(state->selectedSize(), 0);
  EXPECT_EQ(state->listeners().count(), 0);

  // Only a count of 1 takes the singular; 0 is plural too. The text follows the update at once,
  // with no queue run.
  const std::pair<int64_t, const char*> labels[] = {{0, "Items"}, {1, "Item"}, {2, "Items"}, {1234, "Items"}};
  for (const auto& [count, label] : labels) {
    state->updateSize(0, count);
    EXPECT_EQ(state->countMetrix(), label) << count;
  }
}

TEST(SelectionInfoState, StoresAtOnceButTellsListenersOnlyFromTheEventLoopWithTheLastValues) {
  auto state = std::make_shared<SelectionInfoState>();
  auto listener = std::make_shared<RecordingSelectionInfoListener>(*state);
  state->addListener(listener);

  state->updateSize(1'200'000'000, 3);
  state->updateSize(5'000, 7);
  EXPECT_EQ(state->selectedSize(), 5'000);
  EXPECT_EQ(state->selectedCount(), 7);
  EXPECT_TRUE(listener->seen.empty()) << "told inside updateSize";

  runQueuedCalls();
  // Each update queues a call of its own and the calls are not merged. Both run after the second
  // update, so both read 5000 and 7.
  const std::vector<RecordingSelectionInfoListener::Seen> twiceTheLast = {{5'000, 7}, {5'000, 7}};
  EXPECT_EQ(listener->seen, twiceTheLast);
}

TEST(SelectionInfoState, TellsOnlyListenersStillAliveWhenTheQueuedCallRuns) {
  auto state = std::make_shared<SelectionInfoState>();
  auto staying = std::make_shared<RecordingSelectionInfoListener>(*state);
  auto leaving = std::make_shared<RecordingSelectionInfoListener>(*state);
  state->addListener(leaving);
  state->addListener(staying);

  state->updateSize(10, 1);
  // A weak pointer does not keep the listener alive, so it expires on the reset below unless the
  // state holds a strong one.
  std::weak_ptr<RecordingSelectionInfoListener> gone = leaving;
  leaving.reset();
  ASSERT_TRUE(gone.expired()) << "the state must not keep its listeners alive";
  runQueuedCalls();

  ASSERT_EQ(staying->seen.size(), 1u);
  EXPECT_EQ(state->listeners().count(), 1) << "the dead entry is dropped after the walk";
}

TEST(SelectionInfoState, AStateGoneBeforeItsQueuedCallTellsNoOne) {
  auto state = std::make_shared<SelectionInfoState>();
  auto listener = std::make_shared<RecordingSelectionInfoListener>(*state);
  state->addListener(listener);
  state->updateSize(10, 1);
  const size_t seenBefore = listener->seen.size();
  // The listener reads the state when told; a call that reached it now would
  // read freed memory, which the sanitizer builds catch.
  state.reset();
  runQueuedCalls();
  EXPECT_EQ(listener->seen.size(), seenBefore);
}

}  // namespace
