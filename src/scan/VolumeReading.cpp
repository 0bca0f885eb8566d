#include "scan/VolumeReading.h"

std::optional<VolumeReading> VolumeReading::ofMountPoint(const QByteArray& path) {
  return ofMountPoint(path, FolderFileSystem::ofFolder);
}

std::optional<VolumeReading> VolumeReading::ofMountPoint(const QByteArray& path, const FileSystemOf& fileSystemOf) {
  const std::optional<FolderFileSystem> fileSystem = fileSystemOf(path);
  if (!fileSystem) return std::nullopt;
  return VolumeReading{*fileSystem, FileSystemItemAttributes::fromPath(path)};
}
