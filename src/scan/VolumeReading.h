#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include "mounts/FolderFileSystem.h"
#include "scan/FileSystemItemAttributes.h"

// What one read of a volume's mount point finds: the sizes of its file
// system and the dates of the mount point, everything a sidebar record of
// the volume takes from the volume itself.
struct VolumeReading {
  using FileSystemOf = std::function<std::optional<FolderFileSystem>(const QByteArray& path)>;

  FolderFileSystem fileSystem;
  FileSystemItemAttributes dates;

  // None when the path is not a folder or its file system cannot be asked.
  static std::optional<VolumeReading> ofMountPoint(const QByteArray& path);
  // The same with the sizes from `fileSystemOf`.
  static std::optional<VolumeReading> ofMountPointSizedBy(const QByteArray& path, const FileSystemOf& fileSystemOf);
};
