/*
 * Reads an item's change and birth times with one statx call and converts them to UTC dates.
 */
#include "platform/FileTimestamps.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>

namespace {

QDateTime dateOf(const struct statx_timestamp& time) {
  // The rest below a millisecond is cut off: 5 s and 1999999 ns give 5001.
  qint64 milliseconds = time.tv_sec * 1000 + time.tv_nsec / 1000000;
  return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

}  // namespace

std::optional<FileTimestamps> FileTimestamps::read(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  struct statx status {};
  QByteArray encodedPath = QFile::encodeName(path);
  if (statx(AT_FDCWD, encodedPath.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
            STATX_CTIME | STATX_BTIME, &status) != 0) {
    return std::nullopt;
  }
  FileTimestamps times;
  times.statusChange = dateOf(status.stx_ctime);
  // The kernel leaves this bit unset when it has no birth time to give.
  if (status.stx_mask & STATX_BTIME) times.birth = dateOf(status.stx_btime);
  return times;
}
