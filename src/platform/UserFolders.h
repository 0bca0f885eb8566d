#pragma once

#include <QString>

// The user's own folders as the desktop names them.
namespace UserFolders {
// The downloads folder: XDG_DOWNLOAD_DIR of the user's folder settings,
// "Downloads" in the home folder without one.
QString downloads();
// The user's data folder ($XDG_DATA_HOME, ~/.local/share without it);
// empty when the system names none.
QString dataHome();
// Where the user's desktop entries go ($XDG_DATA_HOME/applications).
QString applications();
// Where the desktop looks for the programs to start at login
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart without it).
QString autostart();
}  // namespace UserFolders
