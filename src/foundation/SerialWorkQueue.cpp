/*
 * Keeps blocks in a deque that one thread empties from the front, the mutex guarding both the
 * deque and the stop flag. async appends a block and wakes the thread; sync queues a block the
 * same way and waits on a promise.
 */
#include "foundation/SerialWorkQueue.h"

#include <future>

SerialWorkQueue::SerialWorkQueue(std::string label) : label_(std::move(label)), thread_([this] { run(); }) {}

SerialWorkQueue::~SerialWorkQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SerialWorkQueue::async(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
  }
  wake_.notify_one();
}

// Must not be called from a block on this same queue, which would wait for itself forever.
void SerialWorkQueue::sync(const std::function<void()>& work) {
  std::promise<void> done;
  async([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

void SerialWorkQueue::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
    if (work_.empty()) return;  // stopping and nothing left
    auto work = std::move(work_.front());
    work_.pop_front();
    // Unlocked while the block runs, so that it and other threads can queue more work.
    lock.unlock();
    work();
    lock.lock();
  }
}
