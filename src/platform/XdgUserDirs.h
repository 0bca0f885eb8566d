#pragma once

#include <QByteArray>
#include <vector>

// The user folders the desktop names in a home's
// ".config/user-dirs.dirs" (XDG_DESKTOP_DIR="$HOME/Desktop" and the like).
namespace XdgUserDirs {

// The eight folders of one home as absolute paths, in the order Desktop,
// Documents, Downloads, Music, Pictures, Public, Templates, Videos: the
// file's value where it names one, the usual name in the home otherwise. A
// value that is the home itself (the desktop's way of switching a folder
// off) gives nothing.
std::vector<QByteArray> folders(const QByteArray& home, const QByteArray& userDirsText);
// The same, read from the home's own file (absent or unreadable: defaults).
std::vector<QByteArray> folders(const QByteArray& home);

}  // namespace XdgUserDirs
