#include "FilledFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

namespace {
// A new file at `path` written until its file system has no room left: its
// descriptor, or -1.
int openFilled(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fd;
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // The last part of a block, on a file system that keeps one.
  while (::write(fd, block.data(), 1) > 0) {
  }
  return fd;
}
}  // namespace

FilledFileSystem::FilledFileSystem(const std::string& folder) : filler_(folder + "/filler"), fd_(openFilled(filler_)) {}

void FilledFileSystem::fillForGood(const std::string& fillerPath) {
  const int fd = openFilled(fillerPath);
  if (fd >= 0) ::close(fd);
}

FilledFileSystem::~FilledFileSystem() { empty(); }

void FilledFileSystem::leaveRoom(long bytes) {
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  const long block = 4096;
  const off_t kept = size > bytes + block ? (size - bytes - block) / block * block : 0;
  [[maybe_unused]] const int truncated = ::ftruncate(fd_, kept);
}

void FilledFileSystem::empty() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(filler_.c_str());
  fd_ = -1;
}
