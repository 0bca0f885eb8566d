#pragma once

#include <QString>
#include <optional>

#include "mounts/FolderFileSystem.h"

// How full the start-up volume is, as the disk-usage panel shows it.
namespace HddUsagePercentage {

// The used share of the file system as a whole percentage cut toward zero
// ("75%" for 250 free of 1000; 33.9 % shows "33%"); "-" when the file
// system could not be read or reports no size.
QString text(const std::optional<FolderFileSystem>& fileSystem);

// The file system of "/".
std::optional<FolderFileSystem> readStartupVolume();

}  // namespace HddUsagePercentage
