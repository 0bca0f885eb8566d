#pragma once

#include <string>

// A small ext4 file system, made in an image file and mounted through a loop
// device on a new folder inside `parent` for as long as the object lives
// (root only, with mkfs.ext4 and a free loop device): a file system that
// hands a freed inode number out again at once. With 128-byte inodes it
// keeps no birth time.
class Ext4Image {
 public:
  explicit Ext4Image(const std::string& parent, int inodeSize = 256);
  ~Ext4Image();
  Ext4Image(const Ext4Image&) = delete;
  Ext4Image& operator=(const Ext4Image&) = delete;

  // False when it could not be made or mounted (a test then skips, giving
  // why()).
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  // The mounted file system's top folder (root's, mode 0755).
  const std::string& path() const { return path_; }

 private:
  std::string image_;
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};
