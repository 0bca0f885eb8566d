#pragma once

#include <sys/types.h>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads of our own that run the work handed to them in the order it came,
// at most `maxThreads` at once; a thread is started when work waits and none
// is free, and stays until the pool goes. Work crosses from the starter to a
// thread, and its effects back to a waiter, under one mutex, so that the
// order is plain to the code and to ThreadSanitizer alike.
class WorkerPool {
 public:
  explicit WorkerPool(int maxThreads);
  // Waits for the work handed so far, then ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The pool of the whole process, as many threads as the machine has
  // cores; it lives until the process ends.
  static WorkerPool& shared();

  // Runs `work` on one of the pool's threads. Any thread, also in a child
  // this process forked, where the parent's threads do not exist: the
  // child's pool starts threads of its own.
  void start(std::function<void()> work);
  // Returns once every piece of work handed so far has run, with what it
  // wrote ordered before the return. Never from the pool's own threads.
  void waitForDone();

 private:
  void serve();
  // Forgets threads that belong to the process this one was forked from.
  void adoptAfterFork();

  const int maxThreads_;
  std::mutex mutex_;
  std::condition_variable workArrived_;
  std::condition_variable allDone_;
  std::deque<std::function<void()>> waiting_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  int running_ = 0;
  bool ending_ = false;
  pid_t process_;
};
