#pragma once

#include <QByteArray>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "mounts/SystemRoots.h"

// Told on the main thread when a volume a user cares about (see
// MountInfo::visibleMounts) was mounted or unmounted.
class MountWatcherListener {
 public:
  virtual ~MountWatcherListener() = default;
  virtual void mountedVolumesChanged(const QByteArray& mountPoint, bool mounted) = 0;
};

// Follows the kernel's mount table. procfs does not wake inotify, but the
// table's file signals POLLPRI on every mount and unmount; a thread of ours
// waits for that, compares the table with the one seen before and reports
// each mount point that came or went.
class MountWatcher {
 public:
  explicit MountWatcher(std::weak_ptr<MountWatcherListener> listener, SystemRoots roots = {});
  ~MountWatcher();
  MountWatcher(const MountWatcher&) = delete;
  MountWatcher& operator=(const MountWatcher&) = delete;

  // Takes the current table as the starting point and starts waiting.
  // False when the table cannot be opened.
  bool start();
  // Ends the waiting thread; safe to call more than once.
  void stop();
  bool isRunning() const { return thread_.joinable(); }

  // Reads the table now and reports the differences (the thread does this
  // after each wake-up).
  void checkNow();

 private:
  void run(int tableFd, int stopFd);
  std::vector<QByteArray> readVisibleMountPoints() const;

  std::weak_ptr<MountWatcherListener> listener_;
  SystemRoots roots_;
  std::mutex mutex_;
  std::vector<QByteArray> known_;
  std::thread thread_;
  int tableFd_ = -1;
  int stopFd_ = -1;
};
