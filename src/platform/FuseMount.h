#pragma once

#include <QByteArray>

// File systems run by a FUSE driver (fuse and fuseblk mounts alike), which
// may behave unlike the kernel's own: such a driver may set a file's times
// of its own when it is renamed (fusefat sets the modification time to the
// rename's), and may number its files with the node numbers of its FUSE
// library, handed out anew whenever the kernel forgets a file (exfat-fuse
// and fusefat do, after a while or once the drive is plugged in again):
// there a changed device and inode do not tell a replaced file from the
// same one.
namespace FuseMount {
// Whether the folder `folderFd` lies on such a file system.
bool holdsFolder(int folderFd);
// Whether the entry at `path` lies on such a file system, as its folder
// does (whether or not the entry is still there).
bool holdsPath(const QByteArray& path);
}  // namespace FuseMount
