#pragma once

#include <QByteArray>
#include <string>

#include "files/FileImmutability.h"

// Sets the inode flags of `path` as chattr does (FS_IMMUTABLE_FL,
// FS_APPEND_FL), clearing them again when it goes; `set()` is false where
// the file system keeps no such flags. A test holds its locks through one,
// so that they are lifted however the test ends.
class InodeFlags {
 public:
  InodeFlags(std::string path, int flags);
  InodeFlags(const QByteArray& path, FileImmutability::Flags flags);
  ~InodeFlags();
  InodeFlags(const InodeFlags&) = delete;
  InodeFlags& operator=(const InodeFlags&) = delete;

  bool set() const { return set_; }

 private:
  bool change(int flags);

  std::string path_;
  bool set_ = false;
};
