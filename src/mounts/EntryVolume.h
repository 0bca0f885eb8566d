#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

// The file system an entry itself lives on (for a symbolic link, the one
// holding the link, not its target) and what it says of itself.
struct EntryVolume {
  dev_t device = 0;
  bool readOnly = false;
  // Reached over the network (NFS, SMB, SSH and the like).
  bool remote = false;
  // NTFS, through the kernel's drivers or ntfs-3g (which mounts as fuseblk).
  bool ntfs = false;

  // None when the entry cannot be examined.
  static std::optional<EntryVolume> of(const QByteArray& path);
};
