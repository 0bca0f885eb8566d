#pragma once

#include <functional>

// The main queue: work handed to the thread that runs the Qt event loop.
namespace MainThread {
bool isCurrent();
// Runs `work` later on the main thread, in the order handed over. Once it
// ran, what it captured is destroyed there too, never on the caller's
// thread, so work may hold the last reference to an object that owns the
// caller's thread. Without an application the work is dropped at once.
void dispatchAsync(std::function<void()> work);
// Runs `work` on the main thread and waits for it; runs it at once when
// already on the main thread.
void dispatchSync(const std::function<void()>& work);
}  // namespace MainThread
