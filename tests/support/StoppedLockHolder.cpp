/*
 * Takes a file lock in a forked child and freezes that child while it holds the lock. The
 * constructor waits on a pipe for the child's byte before it sends SIGSTOP, so holder_ is set only
 * once the lock is taken; release kills and reaps the child.
 */
#include "StoppedLockHolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

StoppedLockHolder::StoppedLockHolder(const std::string& lockFilePath) {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(lockFilePath.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  // A child that fails exits without writing; the last write end is then closed and the read
  // returns 0 instead of blocking.
  const bool locked = holder > 0 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (holder > 0 && !locked) ::waitpid(holder, nullptr, 0);
  if (!locked) return;
  ::kill(holder, SIGSTOP);
  holder_ = holder;
}

void StoppedLockHolder::release() {
  if (holder_ <= 0) return;
  ::kill(holder_, SIGKILL);
  ::waitpid(holder_, nullptr, 0);
  holder_ = -1;
}
