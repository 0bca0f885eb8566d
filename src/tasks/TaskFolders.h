#pragma once

#include <QString>

// The private folders tasks write their scripts and output into, named after
// the process that makes them, "trevant-task-<mark>" (see TransferTemporary::makeMark),
// so that a start can remove those a process that quit or was killed while
// its task ran left behind.
namespace TaskFolders {
inline constexpr const char* kPrefix = "trevant-task-";

// A new name for a task folder of this process.
QString freshName();
// Removes from `folder` the task folders whose maker is gone, each with all
// below it; an item that is no folder of this user's is left alone, and a
// link is never followed. Answers how many were removed.
int sweep(const QString& folder);
// Sweeps the standard temporary folder on a thread of the shared pool.
void sweepStandardInBackground();
}  // namespace TaskFolders
