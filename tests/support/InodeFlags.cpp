/*
 * Sets the immutable and append-only bits of one inode through ioctl; the destructor clears both
 * again, but only if the constructor managed to set them.
 */
#include "InodeFlags.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

InodeFlags::InodeFlags(std::string path, int flags) : path_(std::move(path)) { set_ = change(flags); }

InodeFlags::InodeFlags(const QByteArray& path, FileImmutability::Flags flags)
    : InodeFlags(path.toStdString(), (flags.immutable ? FS_IMMUTABLE_FL : 0) | (flags.appendOnly ? FS_APPEND_FL : 0)) {}

InodeFlags::~InodeFlags() {
  if (set_) change(0);
}

bool InodeFlags::change(int flags) {
  const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int current = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &current) == 0;
  // Only the two lock bits are replaced; the inode's other flags go back as they were read.
  current = (current & ~(FS_IMMUTABLE_FL | FS_APPEND_FL)) | flags;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
  close(fd);
  return done;
}
