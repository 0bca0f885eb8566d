#pragma once

#include <functional>

// Work for the background that needs no pool of its own: it runs on the
// process's shared WorkerPool, whose hand-over ThreadSanitizer can follow.
namespace BackgroundWork {
// Runs `work` on a thread of the shared pool.
void start(std::function<void()> work);
}  // namespace BackgroundWork
