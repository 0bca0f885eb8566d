#include "platform/WorkerPool.h"

#include <unistd.h>

#include <algorithm>

WorkerPool::WorkerPool(int maxThreads) : maxThreads_(std::max(1, maxThreads)), process_(::getpid()) {}

WorkerPool::~WorkerPool() {
  waitForDone();
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  workArrived_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

WorkerPool& WorkerPool::shared() {
  // Never destroyed: work may still be running while static objects go.
  static WorkerPool* pool = new WorkerPool(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
  return *pool;
}

void WorkerPool::start(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (process_ != ::getpid()) adoptAfterFork();
  waiting_.push_back(std::move(work));
  // Each piece of work wakes an idle thread or brings a new one.
  if (static_cast<int>(waiting_.size()) > idle_ && static_cast<int>(threads_.size()) < maxThreads_)
    threads_.emplace_back([this] { serve(); });
  else
    workArrived_.notify_one();
}

void WorkerPool::adoptAfterFork() {
  // The handles name threads of the parent: never joined nor destroyed here.
  new std::vector<std::thread>(std::move(threads_));
  threads_.clear();
  waiting_.clear();
  idle_ = 0;
  running_ = 0;
  process_ = ::getpid();
}

void WorkerPool::waitForDone() {
  std::unique_lock lock(mutex_);
  allDone_.wait(lock, [this] { return waiting_.empty() && running_ == 0; });
}

void WorkerPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    workArrived_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
    --idle_;
    if (waiting_.empty()) return;
    std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    lock.unlock();
    work();
    // What the work captured goes before a waiter may go on.
    work = nullptr;
    lock.lock();
    --running_;
    if (waiting_.empty() && running_ == 0) allDone_.notify_all();
  }
}
