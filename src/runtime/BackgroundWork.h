#pragma once

#include <functional>

// Work for the background that needs no pool of its own: it runs on the
// process's shared WorkerPool, whose hand-over ThreadSanitizer can follow.
namespace BackgroundWork {
// Runs `work` on a thread of the shared pool.
void start(std::function<void()> work);
// Runs `work` on a pool that the application waits for as it goes, before
// Qt's own data does: for work that uses Qt's process-wide data (the MIME
// database, for one). Main thread, with an application object.
void startWithinApplication(std::function<void()> work);
}  // namespace BackgroundWork
