/*
 * Watches one folder with inotify on a thread of its own and runs the callback there, once for
 * each event counted. The constructor starts the thread only when both descriptors and the watch
 * exist. The thread sleeps in poll until events or the wake descriptor become readable; stop()
 * writes to the latter and joins, which must happen before the descriptors are closed.
 */
#include "platform/FolderChangeWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <QFile>

#include <array>
#include <cerrno>
#include <cstdint>

namespace {

// IN_ONLYDIR makes the watch fail for anything but a folder, and then no thread starts.
constexpr uint32_t kFolderChangeMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                                       IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderChangeWatcher::FolderChangeWatcher(const QString& folder, Callback onChange) : onChange_(std::move(onChange)) {
  inotifyDescriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  wakeDescriptor_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (inotifyDescriptor_ < 0 || wakeDescriptor_ < 0) return;
  watchDescriptor_ = inotify_add_watch(inotifyDescriptor_, QFile::encodeName(folder).constData(), kFolderChangeMask);
  if (watchDescriptor_ < 0) return;
  thread_ = std::thread([this] { run(); });
}

FolderChangeWatcher::~FolderChangeWatcher() {
  stop();
  if (inotifyDescriptor_ >= 0) close(inotifyDescriptor_);
  if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
}

void FolderChangeWatcher::stop() {
  // True when the thread never started or was joined before. The callback must not get here, as
  // the thread would join itself.
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  while (write(wakeDescriptor_, &one, sizeof one) < 0 && errno == EINTR) {
  }
  thread_.join();
}

void FolderChangeWatcher::run() {
  std::array<pollfd, 2> waits{{{inotifyDescriptor_, POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}}};
  for (;;) {
    if (poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Looked at before the events, so a stop wins over changes that arrived with it.
    if (waits[1].revents != 0) return;
    const int changes = readChanges();
    for (int index = 0; index < changes; ++index) onChange_();
  }
}

int FolderChangeWatcher::readChanges() {
  alignas(inotify_event) std::array<char, 16 * 1024> buffer{};
  int changes = 0;
  for (;;) {
    const ssize_t length = read(inotifyDescriptor_, buffer.data(), buffer.size());
    if (length <= 0) return changes;  // drained (EAGAIN) or failed
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
      // An overflow arrives as one IN_Q_OVERFLOW event and counts once.
      // IN_IGNORED only follows the end of the watch, which IN_DELETE_SELF
      // or IN_MOVE_SELF has reported already.
      if ((event->mask & IN_IGNORED) == 0) ++changes;
      // Events vary in length: len counts the name bytes, padding included, after the fixed
      // header.
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}
