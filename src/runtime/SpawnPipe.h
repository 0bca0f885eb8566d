#pragma once

#include <fcntl.h>
#include <unistd.h>

// A pipe whose ends close on exec: a started program gets an end only where
// its spawn places one (dup2), and nothing else inherits it.
class SpawnPipe {
 public:
  SpawnPipe() = default;
  SpawnPipe(const SpawnPipe&) = delete;
  SpawnPipe& operator=(const SpawnPipe&) = delete;
  ~SpawnPipe() {
    closeRead();
    closeWrite();
  }

  bool open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read_ = ends[0];
    write_ = ends[1];
    return true;
  }
  int readEnd() const { return read_; }
  int writeEnd() const { return write_; }
  void closeRead() { closeOnce(read_); }
  void closeWrite() { closeOnce(write_); }

 private:
  static void closeOnce(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  int read_ = -1;
  int write_ = -1;
};
