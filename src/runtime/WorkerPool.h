#pragma once

#include <sys/types.h>
#include <atomic>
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
  // child's pool starts afresh, with threads of its own.
  void start(std::function<void()> work);
  // Returns once every piece of work handed so far has run, with what it
  // wrote ordered before the return. Never from the pool's own threads.
  void waitForDone();

 private:
  // All a pool holds for the process that made it.
  struct State {
    State(pid_t process, State* inherited) : process(process), inherited(inherited) {}
    const pid_t process;
    // The state of the process this one was forked from, never used here.
    State* const inherited;
    std::mutex mutex;
    std::condition_variable workArrived;
    std::condition_variable allDone;
    std::deque<std::function<void()>> waiting;
    std::vector<std::thread> threads;
    int idle = 0;
    int running = 0;
    bool ending = false;
  };

  // This process's state, made anew in a forked child.
  State& current();
  void serve(State& state);

  const int maxThreads_;
  std::atomic<State*> state_;
};
