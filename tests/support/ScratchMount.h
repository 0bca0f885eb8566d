#pragma once

#include <sys/types.h>

#include <string>

// A small tmpfs, or ext4, FAT or exFAT in an image file, mounted on a new
// folder inside `parent` for as long as the object lives (root only): a
// second file system, or a full one, on demand. ext4 hands a freed inode
// number out again at once; with 128-byte inodes it keeps no birth time.
// FAT and exFAT, as on a USB stick, have neither links nor owners nor
// modes; the kernel may have no driver for them, so they are mounted
// through FUSE (fusefat on the image, exfat-fuse on a loop device), and
// the FUSE daemon has ended, and let the loop device go, by the time the
// object is gone.
class ScratchMount {
 public:
  enum class Kind {
    tmpfs,
    ext4Image,  // made by mkfs.ext4 in "<parent>/scratch-image"
    fatImage,  // made by mkfs.vfat there (FAT16 at these sizes)
    fat32Image,  // made by mkfs.vfat -F 32 there (fusefat reports no size for it)
    // FAT as root mounts it for every user (fusefat -o allow_other, as a
    // fstab line with umask=000 gives it): every entry shows root as its
    // owner, whoever made it, and any user may change anything there.
    fatImageForEveryone,
    exfatImage,  // made by mkfs.exfat there
    // A FUSE drive not known for FAT, as one that passes a folder of
    // another disk through, keeping its owners, is: fusefat under another
    // name (-o subtype=passthrough, "fuse.passthrough" in the mount table).
    fuseOfAnotherName,
  };

  // For ext4, `blockSize` 0 lets mkfs.ext4 choose (1 KiB for a few MB).
  ScratchMount(const std::string& parent, const std::string& size, Kind kind = Kind::tmpfs, int inodeSize = 256,
               int blockSize = 0);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  // False when not root or the mount was refused (a test then skips,
  // giving why()).
  bool mounted() const { return mounted_; }
  std::string why() const;
  const std::string& path() const { return path_; }
  // The FUSE daemon that serves a FAT or exFAT drive; -1 when there is none.
  pid_t daemon() const;
  // Unmounts a FAT or exFAT drive and mounts it again, as a drive pulled
  // out and plugged in again: its FUSE driver starts afresh, once the old
  // one has ended. Whether it is mounted again.
  bool remount();

 private:
  std::string path_;
  std::string image_;
  std::string loopDevice_;
  Kind kind_;
  // Whether something of ours is mounted on path_.
  bool mounted_ = false;
  // The reading end of a pipe whose writing end only the FUSE daemon of the
  // last mount holds: it reads the end of the file once the daemon has
  // ended. -1 when there is no daemon to wait for.
  int daemonEnd_ = -1;

  bool isFat() const {
    return kind_ == Kind::fatImage || kind_ == Kind::fat32Image || kind_ == Kind::fatImageForEveryone ||
           kind_ == Kind::fuseOfAnotherName;
  }
  // Mounts the image (FAT) or loop device (exFAT) through its FUSE driver:
  // whether its daemon serves the mount point now. Nothing stays mounted
  // when not.
  bool mountThroughFuse();
  // Unmounts path_, waiting out another process that holds the mount for a
  // moment: whether it is unmounted.
  bool unmount();
  // Waits until the FUSE daemon of the last mount has ended: whether it has.
  bool daemonEnded();
};
