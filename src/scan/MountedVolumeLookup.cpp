/*
 * Gives a volume's sizes only when the path itself is a mount root, and nothing when either system
 * call fails.
 */
#include "scan/MountedVolumeLookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace MountedVolumes {

std::optional<MountedVolumeRecord> volumeAt(const QByteArray& path) {
  struct statx info {};
  if (statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0) {
    return std::nullopt;
  }
  const bool mountRoot =
      (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (info.stx_attributes & STATX_ATTR_MOUNT_ROOT);
  // The path "/" counts even where the mount-root attribute is not reported.
  if (!mountRoot && path != "/") return std::nullopt;
  struct statvfs sizes {};
  if (statvfs(path.constData(), &sizes) != 0) return std::nullopt;
  MountedVolumeRecord record;
  record.capacity = static_cast<int64_t>(sizes.f_blocks) * static_cast<int64_t>(sizes.f_frsize);
  // f_bavail leaves out blocks reserved for root; available stays unset, so this value stands for
  // it.
  record.freeSize = static_cast<int64_t>(sizes.f_bavail) * static_cast<int64_t>(sizes.f_frsize);
  return record;
}

}  // namespace MountedVolumes
