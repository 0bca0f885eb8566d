#pragma once

#include <cstdint>
#include <string>

namespace DiskUsage {
// What `du -sxB1 FOLDER` reports: the bytes allocated below the folder, the
// folder itself included, each inode once, on its file system only; -1 when
// du could not be run.
int64_t duBytes(const std::string& folder);
}  // namespace DiskUsage
