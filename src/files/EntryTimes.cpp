/*
 * Reads an entry's two times with statx, sets them with utimensat, and turns them into text and
 * back. times_ holds access first and modification second, the order utimensat expects, and text()
 * and fromText() keep it.
 */
#include "files/EntryTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QList>
#include <cerrno>

#include "mounts/FileSystemQuirks.h"

std::optional<EntryTimes> EntryTimes::of(int folderFd, const char* name) {
  struct statx status {};
  if (::statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_ATIME | STATX_MTIME, &status) != 0)
    return std::nullopt;
  EntryTimes times;
  times.times_[0] = {status.stx_atime.tv_sec, long(status.stx_atime.tv_nsec)};
  times.times_[1] = {status.stx_mtime.tv_sec, long(status.stx_mtime.tv_nsec)};
  return times;
}

std::optional<EntryTimes> EntryTimes::beforeRename(int folderFd, const char* name) {
  return FileSystemQuirks::renameMaySetTimes(folderFd) ? of(folderFd, name) : std::nullopt;
}

int EntryTimes::giveTo(int folderFd, const char* name) const {
  return ::utimensat(folderFd, name, times_, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

QByteArray EntryTimes::text() const {
  const auto one = [](const struct timespec& time) {
    // The nanoseconds are a plain number without leading zeros: 5 s and 7 ns become "5.7", which
    // fromText() reads back as 7 ns, not as seven tenths.
    return QByteArray::number(qlonglong(time.tv_sec)) + '.' + QByteArray::number(qlonglong(time.tv_nsec));
  };
  return one(times_[0]) + ',' + one(times_[1]);
}

std::optional<EntryTimes> EntryTimes::fromText(const QByteArray& text) {
  const QList<QByteArray> parts = text.split(',');
  if (parts.size() != 2) return std::nullopt;
  EntryTimes times;
  for (int index = 0; index < 2; ++index) {
    const QList<QByteArray> numbers = parts[index].split('.');
    bool seconds = false, nanoseconds = false;
    if (numbers.size() != 2) return std::nullopt;
    times.times_[index].tv_sec = time_t(numbers[0].toLongLong(&seconds));
    times.times_[index].tv_nsec = long(numbers[1].toLongLong(&nanoseconds));
    // The range also keeps out UTIME_NOW and UTIME_OMIT, which lie above 999999999 and would make
    // utimensat do something other than set the time read.
    if (!seconds || !nanoseconds || times.times_[index].tv_nsec < 0 || times.times_[index].tv_nsec >= 1000000000)
      return std::nullopt;
  }
  return times;
}
