#pragma once

#include <QString>

// An exclusive advisory lock (flock) on a lock file, held while the object
// lives. Every process, and every open of the file within one process, that
// takes the same lock file waits for the holder to let go.
class FileLock {
 public:
  // Creates the lock file when missing and waits until the lock is free.
  explicit FileLock(const QString& lockFilePath);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool isHeld() const { return descriptor_ >= 0; }
  // Why the lock could not be taken; empty while it is held.
  const QString& error() const { return error_; }

 private:
  int descriptor_ = -1;
  QString error_;
};
