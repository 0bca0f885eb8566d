/*
 * Both read() forms end in a single statx call, so the four times describe the item at one look.
 * Each optional time becomes a date only if statx marked it as filled in, while the change time is
 * converted without that check.
 */
#include "files/FileTimestamps.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>

namespace {

QDateTime dateOf(const struct statx_timestamp& time) {
  // Anything finer than a millisecond is cut off. The nanoseconds count forward from the second
  // before the epoch too: -1 s with 500000000 ns gives -500 ms.
  qint64 milliseconds = time.tv_sec * 1000 + time.tv_nsec / 1000000;
  return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

std::optional<QDateTime> dateIfKnown(const struct statx& status, unsigned field, const struct statx_timestamp& time) {
  // statx succeeds even when it cannot supply a requested field; only the bit in stx_mask tells a
  // real time from a filler.
  if (!(status.stx_mask & field)) return std::nullopt;
  return dateOf(time);
}

// Some file systems, and files copied in by image builders, report a birth
// time of exactly the epoch for "not recorded": that is no date.
std::optional<QDateTime> birthIfKnown(const struct statx& status) {
  if (status.stx_btime.tv_sec == 0 && status.stx_btime.tv_nsec == 0) return std::nullopt;
  return dateIfKnown(status, STATX_BTIME, status.stx_btime);
}

}  // namespace

std::optional<FileTimestamps> FileTimestamps::read(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return read(QFile::encodeName(path));
}

std::optional<FileTimestamps> FileTimestamps::read(const QByteArray& path) {
  if (path.isEmpty()) return std::nullopt;
  struct statx status {};
  if (statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
            STATX_CTIME | STATX_BTIME | STATX_MTIME | STATX_ATIME, &status) != 0) {
    return std::nullopt;
  }
  FileTimestamps times;
  times.statusChange = dateOf(status.stx_ctime);
  times.birth = birthIfKnown(status);
  times.modification = dateIfKnown(status, STATX_MTIME, status.stx_mtime);
  times.lastAccess = dateIfKnown(status, STATX_ATIME, status.stx_atime);
  return times;
}
