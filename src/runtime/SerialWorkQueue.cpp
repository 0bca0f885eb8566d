#include "runtime/SerialWorkQueue.h"

#include <future>

SerialWorkQueue::SerialWorkQueue(std::string label)
    : label_(std::move(label)), pending_(std::make_shared<Pending>()), thread_([pending = pending_] { run(pending); }) {}

SerialWorkQueue::~SerialWorkQueue() {
  if (runsHere()) {
    // Joining would wait for this very thread.
    runRemainingHere();
    thread_.detach();
    return;
  }
  {
    std::lock_guard lock(pending_->mutex);
    pending_->stopping = true;
  }
  pending_->wake.notify_one();
  thread_.join();
}

void SerialWorkQueue::async(std::function<void()> work) {
  {
    std::lock_guard lock(pending_->mutex);
    pending_->work.push_back(std::move(work));
  }
  pending_->wake.notify_one();
}

void SerialWorkQueue::sync(const std::function<void()>& work) {
  std::promise<void> done;
  async([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

void SerialWorkQueue::run(const std::shared_ptr<Pending>& pending) {
  std::unique_lock lock(pending->mutex);
  for (;;) {
    pending->wake.wait(lock, [&] { return pending->stopping || !pending->work.empty(); });
    if (pending->work.empty()) return;  // stopping and nothing left
    auto work = std::move(pending->work.front());
    pending->work.pop_front();
    lock.unlock();
    work();
    // What the block held goes before the lock is taken again: it may be
    // the last reference to this queue's owner.
    work = nullptr;
    lock.lock();
  }
}

// The blocks still queued run in order, here, while the owner's other
// members still exist, as they would before a join. The thread then finds
// the queue stopping and empty, and ends.
void SerialWorkQueue::runRemainingHere() {
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(pending_->mutex);
      if (pending_->work.empty()) {
        pending_->stopping = true;
        return;
      }
      next = std::move(pending_->work.front());
      pending_->work.pop_front();
    }
    next();
  }
}
