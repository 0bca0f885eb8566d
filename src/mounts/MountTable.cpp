/*
 * Keeps one parsed mount table per process and answers which mount holds a path or lies below it.
 * current() goes through a shared instance whose read() polls the open table file and parses it
 * again only when the kernel signalled a change. Callers get a shared pointer to a constant table,
 * so one they still hold stays valid after a newer one replaces it. The lookups take a table as an
 * argument and touch no shared state.
 */
#include "mounts/MountTable.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>

#include "runtime/PathBytes.h"

MountTable::MountTable() = default;

MountTable::~MountTable() {
  if (fd_ >= 0) ::close(fd_);
}

std::shared_ptr<const std::vector<MountEntry>> MountTable::current() {
  static MountTable shared;
  return shared.read();
}

std::shared_ptr<const std::vector<MountEntry>> MountTable::read() {
  std::lock_guard lock(mutex_);
  // A forked child may live in a mount namespace of its own: it reads its
  // own table.
  if (owner_ != ::getpid()) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(QFile::encodeName(MountInfo::tablePath(SystemRoots{})).constData(), O_RDONLY | O_CLOEXEC);
    owner_ = ::getpid();
    table_.reset();
  }
  if (fd_ < 0) return std::make_shared<const std::vector<MountEntry>>();
  // The poll itself takes the change notice; a change after it is seen by
  // the next call.
  pollfd watch{fd_, POLLPRI, 0};
  const bool changed = ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR));
  if (table_ && !changed) return table_;
  QByteArray text;
  char buffer[65536];
  off_t offset = 0;
  ssize_t count;
  // Reading by offset from 0 leaves the descriptor's position alone, so every parse starts at the
  // top of the table.
  while ((count = ::pread(fd_, buffer, sizeof buffer, offset)) > 0) {
    text.append(buffer, count);
    offset += count;
  }
  table_ = std::make_shared<const std::vector<MountEntry>>(MountInfo::parse(text));
  return table_;
}

std::optional<QByteArray> MountTable::mountPointHolding(const std::vector<MountEntry>& table, const QByteArray& path) {
  std::optional<QByteArray> best;
  for (const MountEntry& entry : table) {
    // With "/" and "/home" in the table, "/home/a" lies inside both; the longer "/home" wins
    // whatever their order.
    if (PathBytes::isSameOrInside(path, entry.mountPoint) && (!best || entry.mountPoint.size() > best->size())) {
      best = entry.mountPoint;
    }
  }
  return best;
}

QByteArray MountTable::topFolderOf(const QByteArray& path) {
  // Only the parent folder is resolved, so a link at `path` itself is not followed.
  QByteArray folder = PathBytes::parentPath(path);
  if (char* resolved = ::realpath(folder.constData(), nullptr)) {
    folder = resolved;
    std::free(resolved);
  }
  return mountPointHolding(*current(), folder).value_or(folder);
}

std::optional<QByteArray> MountTable::mountBelow(const std::vector<MountEntry>& table, const QByteArray& path) {
  for (const MountEntry& entry : table) {
    if (PathBytes::isInside(entry.mountPoint, path)) return entry.mountPoint;
  }
  return std::nullopt;
}
