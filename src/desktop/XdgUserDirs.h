#pragma once

#include <QByteArray>
#include <vector>

// The user folders the desktop names in "user-dirs.dirs"
// (XDG_DESKTOP_DIR="$HOME/Desktop" and the like), which lives in the
// owner's configuration folder: $XDG_CONFIG_HOME for the user running us,
// the home's ".config" without it and for every other home.
namespace XdgUserDirs {

// The eight folders, in the order the desktop lists them.
enum class Folder {
  desktop,
  documents,
  downloads,
  music,
  pictures,
  publicShare,
  templates,
  videos
};

// One folder of `home` as an absolute path: the file's value where it names
// one, the usual name in the home otherwise. A value that is the home
// itself (the desktop's way of switching a folder off) gives the home.
QByteArray folder(const QByteArray& home, const QByteArray& userDirsText, Folder which);
// The eight folders, in the order of Folder; a folder switched off gives
// nothing.
std::vector<QByteArray> folders(const QByteArray& home, const QByteArray& userDirsText);

// The text of "user-dirs.dirs" in `configFolder`; empty when the file is
// absent or unreadable, which gives the usual names.
QByteArray fileText(const QByteArray& configFolder);

}  // namespace XdgUserDirs
