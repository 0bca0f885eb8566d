#pragma once

#include <QString>

// The user's own folders as the desktop names them. Every one of them
// follows the session's home: $HOME when it holds an absolute path, as Qt,
// GLib and every desktop program read it (so `HOME=/tmp/x trevant` tries a
// clean profile, and Qt's own files in this process agree), else the home
// the user database records (see UserDatabase::homeFolderPath). The XDG
// variables are honoured when they hold an absolute path, as the base
// directory specification asks. Only the user's own process asks: root's
// helpers take their folders from the words the program hands them.
namespace UserFolders {

// The session's home; empty when neither $HOME nor the database names an
// absolute one.
QString home();

// An XDG base folder: `variableValue` when it is an absolute path (a
// relative one is ignored), else `fallback`.
QString baseFolder(const QString& variableValue, const QString& fallback);

// The rules, for a given home and a given value of the variable (what a
// caller with an environment of its own, or a test, computes).
// The data folder: `dataHomeVariable` ($XDG_DATA_HOME), else
// home/.local/share; empty without a home or a variable.
QString dataHomeOf(const QString& home, const QString& dataHomeVariable);
// The configuration folder: `configHomeVariable` ($XDG_CONFIG_HOME), else
// home/.config; empty without a home or a variable.
QString configHomeOf(const QString& home, const QString& configHomeVariable);
// The home Trash of the freedesktop Trash specification: the data folder's
// "Trash"; empty without a data folder.
QString homeTrashOf(const QString& home, const QString& dataHomeVariable);

// The same for this account: its home and this process's environment.
QString dataHome();
QString configHome();
QString homeTrash();
// The downloads folder: XDG_DOWNLOAD_DIR of the user's folder settings,
// "Downloads" in the home folder without one.
QString downloads();
// Where the user's desktop entries go ($XDG_DATA_HOME/applications).
QString applications();
// Where the desktop looks for the programs to start at login
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart without it).
QString autostart();
}  // namespace UserFolders
