#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// An empty file made to hold a name on a file system without links (FAT,
// exFAT), where making a file anew is the only call that takes a name
// without replacing what stands there: the claim a rename then replaces,
// or a hidden name reserved for later. It is made by a run for one mark
// (see TransferTemporary), which the record that names it carries too (in
// its own name, or as the reserved name itself), and stamped for that mark
// before it is used, so that the sweep after a process killed while it
// stood knows it for that run's own and never takes a user's file for it,
// whatever the file holds or however it is dated:
// - with a modification time in the year 2100 that the mark alone gives
//   (its second of the minute never 0, so that no whole minute a user
//   chooses is one), known again through a shift of whole quarter hours
//   (FAT keeps local times, which a drive read in another time zone shows
//   shifted);
// - where the drive lets only an entry's owner date it (exfat-fuse mounted
//   by root for every user, each entry shown as root's), with a short text
//   naming the mark instead, which takes a block of the drive as any small
//   file does (on such a drive that is full, no placeholder can be made),
//   and which counts only where the entry is shown as another user's, as
//   there alone the date is refused.
// Only a kill between its making and its stamp leaves it unstamped: what
// its maker recorded before making it must then tell it. A placeholder an
// earlier version left under a mark that names no user is known by that
// version's stamp alone, 2100-06-01 00:00 UTC to the second, never by its
// text.
namespace Placeholder {
// Makes the empty file `name` in the folder `folderFd`, never over
// anything, stamped for `mark` and synced with its folder: 0, or errno
// (EEXIST when the name is taken) with nothing left.
int make(int folderFd, const char* name, std::string_view mark);
// Stamps the file `name` of `folderFd` for `mark` as make() stamps a
// placeholder, and syncs it: 0, or errno.
int stamp(int folderFd, const char* name, std::string_view mark);
// Whether the entry `name` of `folderFd` is a placeholder stamped for
// `mark`, of this process's user (on a drive that keeps no owners, of
// anyone's: see FileSystemQuirks::mayBeOwn).
bool isStamped(int folderFd, const char* name, std::string_view mark);
// Whether it is an empty regular file of this process's user, however
// dated.
bool isEmptyFile(int folderFd, const char* name);
// The modification time, in seconds, of the entry `name` of `folderFd`
// when it is such a file; none otherwise.
std::optional<int64_t> emptyFileTime(int folderFd, const char* name);
}  // namespace Placeholder
