#include "runtime/WorkerPool.h"

#include <unistd.h>

#include <algorithm>

WorkerPool::WorkerPool(int maxThreads) : maxThreads_(std::max(1, maxThreads)), state_(new State(::getpid(), nullptr)) {}

WorkerPool::~WorkerPool() {
  waitForDone();
  State& state = current();
  {
    std::lock_guard lock(state.mutex);
    state.ending = true;
  }
  state.workArrived.notify_all();
  for (std::thread& thread : state.threads) thread.join();
  // A forked child's inherited states stay as they are (see current()).
  delete &state;
}

WorkerPool& WorkerPool::shared() {
  // Never destroyed: work may still be running while static objects go.
  static WorkerPool* pool = new WorkerPool(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
  return *pool;
}

// A child forked from the process that made the state has none of its
// threads, and any of them may have held the state's mutex at the fork,
// which then stays locked in the child for ever: the child neither locks
// nor destroys that state (nor its handles of the parent's threads, which
// cannot be joined here) and starts on a new one, which keeps the old one
// only to show it is left on purpose. The first of the child's
// threads to get here makes it; the others take that one.
WorkerPool::State& WorkerPool::current() {
  State* state = state_.load(std::memory_order_acquire);
  const pid_t process = ::getpid();
  if (state->process == process) return *state;
  auto* fresh = new State(process, state);
  if (state_.compare_exchange_strong(state, fresh, std::memory_order_acq_rel)) return *fresh;
  delete fresh;
  return *state;
}

void WorkerPool::start(std::function<void()> work) {
  State& state = current();
  std::lock_guard lock(state.mutex);
  state.waiting.push_back(std::move(work));
  // Each piece of work wakes an idle thread or brings a new one.
  if (static_cast<int>(state.waiting.size()) > state.idle && static_cast<int>(state.threads.size()) < maxThreads_)
    state.threads.emplace_back([this, &state] { serve(state); });
  else
    state.workArrived.notify_one();
}

void WorkerPool::waitForDone() {
  State& state = current();
  std::unique_lock lock(state.mutex);
  state.allDone.wait(lock, [&state] { return state.waiting.empty() && state.running == 0; });
}

void WorkerPool::serve(State& state) {
  std::unique_lock lock(state.mutex);
  for (;;) {
    ++state.idle;
    state.workArrived.wait(lock, [&state] { return state.ending || !state.waiting.empty(); });
    --state.idle;
    if (state.waiting.empty()) return;
    std::function<void()> work = std::move(state.waiting.front());
    state.waiting.pop_front();
    ++state.running;
    lock.unlock();
    work();
    // What the work captured goes before a waiter may go on.
    work = nullptr;
    lock.lock();
    --state.running;
    if (state.waiting.empty() && state.running == 0) state.allDone.notify_all();
  }
}
