#pragma once

#include <sys/types.h>

#include <string>

// Another process that holds the lock (flock) on a lock file and is then
// stopped, as a program that hangs while it saves: it holds the lock until
// release(), or until the object goes.
class StoppedLockHolder {
 public:
  explicit StoppedLockHolder(const std::string& lockFilePath);
  ~StoppedLockHolder() { release(); }
  StoppedLockHolder(const StoppedLockHolder&) = delete;
  StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;

  // Whether the lock was taken.
  bool holds() const { return holder_ > 0; }
  // Ends the holder, which lets go of the lock.
  void release();

 private:
  pid_t holder_ = -1;
};
