#pragma once

#include <QString>
#include <chrono>

// An exclusive advisory lock (flock) on a lock file, held while the object
// lives. Every process, and every open of the file within one process, that
// takes the same lock file waits for the holder to let go.
class FileLock {
 public:
  // How long a lock is waited for unless told: a holder that was stopped
  // or hangs must not stall the others for good.
  static constexpr std::chrono::milliseconds kDefaultWait{5000};

  // Creates the lock file when missing and waits until the lock is free,
  // for at most `wait`; past it the lock is not held, and error() says so.
  explicit FileLock(const QString& lockFilePath, std::chrono::milliseconds wait = kDefaultWait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool isHeld() const { return descriptor_ >= 0; }
  // Why the lock could not be taken; empty while it is held.
  const QString& error() const { return error_; }
  // Whether it was not taken because another held it through the whole wait.
  bool heldElsewhere() const { return heldElsewhere_; }

 private:
  int descriptor_ = -1;
  QString error_;
  bool heldElsewhere_ = false;
};
