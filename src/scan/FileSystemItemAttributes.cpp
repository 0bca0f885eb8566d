#include "scan/FileSystemItemAttributes.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QDateTime fromTimestamp(const struct statx_timestamp& stamp) {
  return QDateTime::fromMSecsSinceEpoch(stamp.tv_sec * 1000 + stamp.tv_nsec / 1000000);
}

}  // namespace

FileSystemItemAttributes FileSystemItemAttributes::fromPath(const QByteArray& path) {
  FileSystemItemAttributes attributes;
  struct statx info {};
  const unsigned mask = STATX_MTIME | STATX_ATIME | STATX_BTIME;
  if (statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &info) != 0) {
    return attributes;  // errors leave all three dates null
  }
  if (info.stx_mask & STATX_MTIME) attributes.setFileModificationDate(fromTimestamp(info.stx_mtime));
  if (info.stx_mask & STATX_ATIME) attributes.setLastAccessDate(fromTimestamp(info.stx_atime));
  if (info.stx_mask & STATX_BTIME) attributes.setFileCreationDate(fromTimestamp(info.stx_btime));
  return attributes;
}
