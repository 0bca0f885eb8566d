#pragma once

#include <functional>

class QThreadPool;

// Work handed to a Qt thread pool. The pool hands its work over behind
// futexes that ThreadSanitizer cannot see, so it would take everything the
// starter wrote before the start for a race with the work; here the work
// itself crosses under one mutex, which shows it the order.
namespace BackgroundWork {
// Runs `work` on a thread of the global pool.
void start(std::function<void()> work);
// Runs `work` on a thread of `pool`.
void start(QThreadPool& pool, std::function<void()> work);
// Waits until `pool` has run all it was given, with what that work wrote
// ordered before the return.
void waitForDone(QThreadPool& pool);
}  // namespace BackgroundWork
