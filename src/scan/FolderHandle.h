#pragma once

#include <unistd.h>

#include <atomic>

// An open folder descriptor shared by the sub-folders still to be opened
// relative to it; closed when the last of them lets go.
class FolderHandle {
 public:
  FolderHandle(int fd, std::atomic<int>& openCount) : fd_(fd), openCount_(openCount) { ++openCount_; }
  ~FolderHandle() {
    ::close(fd_);
    --openCount_;
  }
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
  std::atomic<int>& openCount_;
};
