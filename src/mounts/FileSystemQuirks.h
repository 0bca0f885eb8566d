#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string_view>

// What some file systems do unlike the kernel's own disk file systems.
// - fusefat sets a file's modification time to the time it is renamed.
//   Other FUSE drivers keep it (exfat-fuse and ntfs-3g, which date writes
//   too).
// - FAT and exFAT keep no inode numbers on the disk: the kernel's drivers
//   make them up as they read a folder, and a FUSE driver hands out the node
//   numbers of its library, anew whenever the kernel forgets an entry
//   (exfat-fuse and fusefat do, after a while or once the drive is plugged
//   in again). There a changed device and inode do not tell a replaced
//   entry from the same one.
// - FAT and exFAT keep no change time: their drivers give the time of the
//   last write (which anyone who may write a file may set) for it too,
//   kept in steps of one or two seconds, cut down to the step.
// - FAT and exFAT keep no owners, and their drivers show one owner for
//   all: such a drive, mounted by root for every user, shows root as the
//   owner of what anyone makes there, and anyone who may write there may
//   change anything there, so an owner tells nothing of who made an entry.
//   Other FUSE drives (one passing another disk's folder through, ntfs-3g
//   with permissions) may keep owners and change times as any disk does.
// - fusefat writes a renamed folder's new entry without the folder's first
//   cluster, so a renamed folder is found empty and its entries are lost
//   (`mv` loses them there too).
// - fusefat refuses with EPERM what a full drive has no room for: a write,
//   and a new entry in a folder that would have to grow for it.
// - fusefat reports no size at all for a FAT32 drive (no block, free or in
//   all): its room is unknown there, never none.
namespace FileSystemQuirks {
// Whether a rename on the file system of the folder `folderFd` may set the
// renamed entry's times: true under fusefat alone.
bool renameMaySetTimes(int folderFd);
// Whether the file system of the folder `folderFd` may number an entry
// anew: true for FAT, exFAT and any FUSE mount.
bool renumbersEntries(int folderFd);
// The same for the file system the entry at `path` lies on, as its folder
// does (whether or not the entry is still there).
bool renumbersEntriesAt(const QByteArray& path);
// Whether a file system of the statfs type `fileSystemType`, which
// /proc/self/mountinfo calls `mountType` ("fuse.fusefat", "fuseblk"), is
// FAT or exFAT: the kernel's drivers, fusefat, or a FUSE driver of a block
// device (exfat-fuse, which cannot be told from the others there).
bool isFatOrExfat(int64_t fileSystemType, std::string_view mountType);
// Whether the file system of the folder `folderFd` keeps change times of
// its own: false for FAT and exFAT (isFatOrExfat), whose drivers give a
// file's last write time instead.
bool keepsChangeTimes(int folderFd);
// How many bytes the file system of `fd` has free for this process; none
// when it cannot be asked or reports no size at all, where only a write
// can tell whether something fits.
std::optional<uint64_t> freeBytes(int fd);
// Whether the file system of `fd` has room for `bytes` more, as far as it
// tells: true when its room is unknown.
bool mayHold(int fd, uint64_t bytes);
// Whether an entry of the file system of `fd` (a file or a folder of it)
// whose owner reads `shownOwner` may be `user`'s: where the file system
// keeps owners, when that is `user`; where it keeps none of its own (FAT
// and exFAT: isFatOrExfat), always.
bool mayBeOwnedBy(int fd, uid_t shownOwner, uid_t user);
// The same for this process's user.
bool mayBeOwn(int fd, uid_t shownOwner);
// The steps, in whole seconds, in which the file system of the folder
// `folderFd` keeps modification times, cut down to the step: 2 for FAT
// (the kernel's driver, fusefat, or a FUSE driver not known to keep finer
// ones), 1 for any other (exFAT's, finer ones read in whole seconds).
constexpr int kCoarsestTimeStep = 2;
int timeStepSeconds(int folderFd);
// Whether renaming a folder on the file system of `folderFd` keeps what it
// holds: false under fusefat.
bool keepsRenamedFolders(int folderFd);
// The same for the file system the entry at `path` lies on, as its folder
// does (whether or not the entry is there): true when that cannot be told.
bool keepsRenamedFoldersAt(const QByteArray& path);
// What `error`, the refusal of a write or of a new entry on the file system
// of `fd` (a file or a folder of it), means: ENOSPC for an EPERM while that
// file system reports no free block left, or from fusefat, which reports no
// size at all for FAT32, else `error` itself.
int lackOfRoomAsSuch(int fd, int error);
}  // namespace FileSystemQuirks
