/*
 * Stores new figures at once and notifies later through the main queue, so two quick updates queue
 * two calls, and both can find the second update's values.
 */
#include "selected/SelectionInfoState.h"

#include "runtime/MainThread.h"

void SelectionInfoState::updateSize(int64_t size, int64_t count, bool leavesOutUnread) {
  values_.setSelectedSize(size);
  values_.setSelectedCount(count);
  leavesOutUnread_ = leavesOutUnread;
  MainThread::dispatchAsync([weakState = weak_from_this()] {
    if (const std::shared_ptr<SelectionInfoState> state = weakState.lock()) {
      state->listeners_.forEach([](SelectionInfoListener& listener) { listener.onSelectionInfoChanged(); });
    }
  });
}

void SelectionInfoState::addListener(const std::shared_ptr<SelectionInfoListener>& listener) {
  listeners_.add(listener);
}
