#pragma once

#include <QString>

// The user's own folders as the desktop names them.
namespace UserFolders {
// The downloads folder: XDG_DOWNLOAD_DIR of the user's folder settings,
// "Downloads" in the home folder without one.
QString downloads();
}  // namespace UserFolders
