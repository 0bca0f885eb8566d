/*
 * Watches the mount table from a thread of its own and tells a listener which visible mount points
 * came or went. start() opens the table and records the current mount points; run() then sleeps in
 * poll until the table changes or stop() writes to the eventfd. Each change leads to checkNow(),
 * which compares a fresh reading with known_ under the mutex and sends the differences to the main
 * thread.
 */
#include "mounts/MountWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "mounts/MountInfo.h"
#include "runtime/MainThread.h"

MountWatcher::MountWatcher(std::weak_ptr<MountWatcherListener> listener, SystemRoots roots)
    : listener_(std::move(listener)), roots_(std::move(roots)) {}

MountWatcher::~MountWatcher() { stop(); }

bool MountWatcher::start() {
  if (isRunning()) return true;
  const QByteArray path = QFile::encodeName(MountInfo::tablePath(roots_));
  tableFd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (tableFd_ < 0) return false;
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  if (stopFd_ < 0) {
    ::close(tableFd_);
    tableFd_ = -1;
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    // The table was opened before this snapshot, so a mount that happens after the reading still
    // wakes the thread.
    known_ = readVisibleMountPoints();
  }
  thread_ = std::thread(&MountWatcher::run, this, tableFd_, stopFd_);
  return true;
}

void MountWatcher::stop() {
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  // Makes the eventfd readable, which ends the endless poll in run(). The descriptors are closed
  // only after the join, so the thread never polls a closed or reused number.
  [[maybe_unused]] ssize_t written = ::write(stopFd_, &one, sizeof one);
  thread_.join();
  ::close(tableFd_);
  ::close(stopFd_);
  tableFd_ = stopFd_ = -1;
}

void MountWatcher::run(int tableFd, int stopFd) {
  for (;;) {
    pollfd waits[2] = {{tableFd, POLLPRI, 0}, {stopFd, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Stopping comes first: a table change that arrives together with it is not reported.
    if (waits[1].revents) return;
    if (waits[0].revents & (POLLPRI | POLLERR)) checkNow();
  }
}

std::vector<QByteArray> MountWatcher::readVisibleMountPoints() const {
  std::vector<QByteArray> points;
  for (const MountEntry& entry : MountInfo::visibleMounts(MountInfo::read(roots_))) points.push_back(entry.mountPoint);
  return points;
}

void MountWatcher::checkNow() {
  std::vector<std::pair<QByteArray, bool>> changes;
  {
    // The lock covers both the reading and the update of known_, so a call from outside and one
    // from the thread cannot report the same change twice.
    std::lock_guard lock(mutex_);
    std::vector<QByteArray> current = readVisibleMountPoints();
    for (const QByteArray& point : known_) {
      if (std::find(current.begin(), current.end(), point) == current.end()) changes.emplace_back(point, false);
    }
    for (const QByteArray& point : current) {
      if (std::find(known_.begin(), known_.end(), point) == known_.end()) changes.emplace_back(point, true);
    }
    known_ = std::move(current);
  }
  if (changes.empty()) return;
  // The task holds copies and no pointer to the watcher, which may be gone when it runs. The
  // listener is locked anew for each change, as it may go away between two of them.
  MainThread::dispatchAsync([listener = listener_, changes = std::move(changes)] {
    for (const auto& [point, mounted] : changes) {
      if (auto alive = listener.lock()) alive->mountedVolumesChanged(point, mounted);
    }
  });
}
