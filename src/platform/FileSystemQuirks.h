#pragma once

#include <QByteArray>

// What some file systems do unlike the kernel's own disk file systems.
// - A FUSE driver (fuse and fuseblk mounts alike) may set a file's times of
//   its own when it is renamed (fusefat sets the modification time to the
//   rename's).
// - FAT and exFAT keep no inode numbers on the disk: the kernel's drivers
//   make them up as they read a folder, and a FUSE driver hands out the node
//   numbers of its library, anew whenever the kernel forgets an entry
//   (exfat-fuse and fusefat do, after a while or once the drive is plugged
//   in again). There a changed device and inode do not tell a replaced
//   entry from the same one.
namespace FileSystemQuirks {
// Whether a rename on the file system of the folder `folderFd` may set the
// renamed entry's times: true on a FUSE mount.
bool renameMaySetTimes(int folderFd);
// Whether the file system of the folder `folderFd` may number an entry
// anew: true for FAT, exFAT and any FUSE mount.
bool renumbersEntries(int folderFd);
// The same for the file system the entry at `path` lies on, as its folder
// does (whether or not the entry is still there).
bool renumbersEntriesAt(const QByteArray& path);
}  // namespace FileSystemQuirks
