#include "platform/FileImmutability.h"

#include <fcntl.h>
#include <sys/stat.h>

std::optional<FileImmutability::Flags> FileImmutability::of(const QByteArray& path) {
  struct statx status {};
  if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &status) != 0)
    return std::nullopt;
  const auto known = status.stx_attributes_mask;
  if (!(known & STATX_ATTR_IMMUTABLE) || !(known & STATX_ATTR_APPEND)) return std::nullopt;
  return Flags{(status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0, (status.stx_attributes & STATX_ATTR_APPEND) != 0};
}
