#pragma once

#include <cstdint>
#include <optional>

// An empty file made to hold a name on a file system without links (FAT,
// exFAT), where making a file anew is the only call that takes a name
// without replacing what stands there: the claim a rename then replaces,
// or a hidden name reserved for later. It is stamped with a modification
// time no file of a user's has (in the year 2100) before it is used, so
// that the sweep after a process killed while it stood knows it for what
// it is and never takes it for an item. Only a kill between its making and
// its stamp leaves it unstamped: what its maker recorded before making it
// must then tell it. Where the drive lets only an entry's owner date it
// (exfat-fuse mounted by root for every user, each entry shown as root's),
// the stamp is written into it as a short text instead, which takes a
// block of the drive as any small file does: on such a drive that is full,
// no placeholder can be made.
namespace Placeholder {
// Makes the empty file `name` in the folder `folderFd`, never over
// anything, stamped and synced with its folder: 0, or errno (EEXIST when
// the name is taken) with nothing left.
int make(int folderFd, const char* name);
// Stamps the file `name` of `folderFd` as make() stamps a placeholder, and
// syncs it: 0, or errno.
int stamp(int folderFd, const char* name);
// Whether the entry `name` of `folderFd` is a stamped placeholder of this
// process's user (on a drive that keeps no owners, of anyone's: see
// FileSystemQuirks::mayBeOwn).
bool isStamped(int folderFd, const char* name);
// Whether it is an empty regular file of this process's user, stamped or
// not, or one holding the stamp as its text.
bool isEmptyFile(int folderFd, const char* name);
// The modification time, in seconds, of the entry `name` of `folderFd`
// when it is such a file; none otherwise.
std::optional<int64_t> emptyFileTime(int folderFd, const char* name);
}  // namespace Placeholder
