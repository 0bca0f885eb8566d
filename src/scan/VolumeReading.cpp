/*
 * Builds a volume's reading in two steps, sizes first and dates only once the sizes are known,
 * with the size lookup passed in so callers can replace it.
 */
#include "scan/VolumeReading.h"

std::optional<VolumeReading> VolumeReading::ofMountPoint(const QByteArray& path) {
  return ofMountPointSizedBy(path, FolderFileSystem::ofFolder);
}

std::optional<VolumeReading> VolumeReading::ofMountPointSizedBy(const QByteArray& path,
                                                                const FileSystemOf& fileSystemOf) {
  const std::optional<FolderFileSystem> fileSystem = fileSystemOf(path);
  if (!fileSystem) return std::nullopt;
  return VolumeReading{*fileSystem, FileSystemItemAttributes::fromPath(path)};
}
