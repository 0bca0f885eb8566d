#pragma once

#include "mounts/FolderFileSystem.h"

#include <cstdint>

// A volume of `capacity` bytes with `freeSize` of them free (and available),
// as the start-up volume's read would give it.
inline FolderFileSystem volumeFigures(int64_t capacity, int64_t freeSize) {
  FolderFileSystem value;
  value.capacity = capacity;
  value.freeSize = freeSize;
  value.available = freeSize;
  return value;
}
