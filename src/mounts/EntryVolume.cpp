#include "mounts/EntryVolume.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include "mounts/MountTable.h"
#include "runtime/PathBytes.h"

namespace {

// The mount of the device; a device mounted in several places has the same
// type and source at each, so the last one listed serves.
const MountEntry* mountOf(const std::vector<MountEntry>& table, dev_t device) {
  const MountEntry* found = nullptr;
  for (const MountEntry& entry : table) {
    if (entry.major == major(device) && entry.minor == minor(device)) found = &entry;
  }
  return found;
}

bool isNtfs(const QByteArray& type) { return type == "ntfs" || type == "ntfs3" || type == "fuseblk"; }

}  // namespace

std::optional<EntryVolume> EntryVolume::of(const QByteArray& path) {
  struct stat entry {};
  if (::lstat(path.constData(), &entry) != 0) return std::nullopt;
  // statvfs follows links; a link lives where its folder lives (a bare
  // name's folder is the current one).
  const QByteArray folder = PathBytes::parentPath(path);
  const QByteArray holder = !S_ISLNK(entry.st_mode) ? path : folder.isEmpty() ? QByteArray(".")
                                                                              : folder;
  struct statvfs volume {};
  if (::statvfs(holder.constData(), &volume) != 0) return std::nullopt;
  EntryVolume answer;
  answer.device = entry.st_dev;
  answer.readOnly = (volume.f_flag & ST_RDONLY) != 0;
  const auto table = MountTable::current();
  if (const MountEntry* mount = mountOf(*table, entry.st_dev)) {
    answer.remote = MountInfo::isNetworkFileSystem(*mount);
    answer.ntfs = isNtfs(mount->fsType);
  }
  return answer;
}
