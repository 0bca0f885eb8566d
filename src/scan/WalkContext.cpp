/*
 * Passes folders between walkers and counts the busy ones, so that a waiting thread wakes when the
 * count reaches zero or the walk is cancelled.
 */
#include "scan/WalkContext.h"

#include "scan/TWalker.h"

bool WalkContext::tryDispatch(FolderTask& task, int fromId, bool manually) {
  if (busy_.load() >= kWalkers && !manually) return false;
  for (int id = 0; id < kWalkers; ++id) {
    if (id == fromId && !manually) continue;
    TWalker* walker = walkers_[static_cast<size_t>(id)];
    if (walker && walker->offer(task, manually)) return true;
  }
  return false;
}

void WalkContext::releaseBusy() {
  if (busy_.fetch_sub(1) == 1) {
    // Without the lock, the notification could fall between a waiter's check of the count and its
    // sleep, and be lost.
    std::lock_guard lock(idleMutex_);
    idle_.notify_all();
  }
}

void WalkContext::waitUntilIdleOrCancelled() {
  std::unique_lock lock(idleMutex_);
  idle_.wait(lock, [this] { return busy_.load() == 0 || cancelled_.load(); });
}

void WalkContext::cancel() {
  {
    std::lock_guard lock(idleMutex_);
    cancelled_ = true;
  }
  idle_.notify_all();
  for (TWalker* walker : walkers_) {
    if (walker) walker->cancelTwalker();
  }
}
