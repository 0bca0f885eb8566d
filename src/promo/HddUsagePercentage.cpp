#include "promo/HddUsagePercentage.h"

#include <algorithm>

namespace HddUsagePercentage {

QString text(const std::optional<FolderFileSystem>& fileSystem) {
  if (!fileSystem || fileSystem->capacity <= 0) return QStringLiteral("-");
  const int64_t capacity = fileSystem->capacity;
  const int64_t used = std::clamp<int64_t>(fileSystem->occupied(), 0, capacity);
  // Whole numbers all the way: (1 - free / total) × 100 in floating point
  // would cut an exact 10 % (900 free of 1000) down to 9.
  const auto percent = int((__int128(used) * 100) / capacity);
  return QStringLiteral("%1%").arg(percent);
}

std::optional<FolderFileSystem> readStartupVolume() { return FolderFileSystem::ofFolder(QByteArrayLiteral("/")); }

}  // namespace HddUsagePercentage
