#pragma once

#include <QByteArray>
#include <string_view>

// The hidden entry an item is copied under beside its destination until the
// copy is whole: ".trevant-partial-<pid>-<start tick>-<random>", named after
// the process that makes it, so that one left behind by a process that was
// killed can be told from one still being written, and removed.
namespace TransferTemporary {
inline constexpr std::string_view kPrefix = ".trevant-partial-";

// A new name for a temporary of this process.
QByteArray makeName();

// Whether `name` is a temporary's name whose maker is gone: no process has
// its pid, or the process that has it started at another tick (the pid was
// given again) or runs another program. One whose maker cannot be told
// (/proc unreadable) counts as live.
bool isStale(std::string_view name);

// Removes from the folder `folderFd` every stale temporary with all below
// it; a link is removed itself, never followed, and nothing outside the
// folder's file system is entered. Answers how many went.
int sweep(int folderFd);
// The same for the folder at `folder`; one that cannot be opened holds none.
int sweep(const QByteArray& folder);
}  // namespace TransferTemporary
