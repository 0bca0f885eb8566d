#pragma once

#include <semaphore>

// A lock made of a counting semaphore that starts at one. It is not
// re-entrant (a second lock() on the same thread waits forever), and it may be
// unlocked from another thread than the one that locked it.
class LockBasedOnDispatchSemaphore {
 public:
  LockBasedOnDispatchSemaphore() = default;
  LockBasedOnDispatchSemaphore(const LockBasedOnDispatchSemaphore&) = delete;
  LockBasedOnDispatchSemaphore& operator=(const LockBasedOnDispatchSemaphore&) = delete;

  // Waits without a time limit.
  void lock();
  void unlock();

 private:
  std::counting_semaphore<> semaphore_{1};
};
