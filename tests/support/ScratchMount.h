#pragma once

#include <string>

// A small tmpfs, or ext4 in an image file on a loop device, mounted on a new
// folder inside `parent` for as long as the object lives (root only): a
// second file system, or a full one, on demand. ext4 hands a freed inode
// number out again at once; with 128-byte inodes it keeps no birth time.
class ScratchMount {
 public:
  enum class Kind {
    tmpfs,
    ext4Image,  // made by mkfs.ext4 in "<parent>/scratch-image"
  };

  ScratchMount(const std::string& parent, const std::string& size, Kind kind = Kind::tmpfs, int inodeSize = 256);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  // False when not root or the mount was refused (a test then skips,
  // giving why()).
  bool mounted() const { return mounted_; }
  std::string why() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string image_;
  bool mounted_ = false;
};
