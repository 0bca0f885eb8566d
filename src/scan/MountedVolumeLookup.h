#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>

// The capacity and free space of the volume mounted exactly at a path.
struct MountedVolumeRecord {
  int64_t capacity = 0;
  int64_t freeSize = 0;
};

// Answers whether a scan's start path is the root of a mounted volume.
using MountedVolumeLookup = std::function<std::optional<MountedVolumeRecord>(const QByteArray& path)>;
