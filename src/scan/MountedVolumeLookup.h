#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>

// The capacity and free space of the volume mounted exactly at a path.
struct MountedVolumeRecord {
  int64_t capacity = 0;
  int64_t freeSize = 0;
  // What an ordinary user may still write (statvfs f_bavail); none when
  // unknown, and then the free size stands for it.
  std::optional<int64_t> available;
};

// Answers whether a scan's start path is the root of a mounted volume.
using MountedVolumeLookup = std::function<std::optional<MountedVolumeRecord>(const QByteArray& path)>;
