/*
 * Works out the user's folders from the home folder and the XDG variables. The functions ending in
 * "Of" take both as arguments and read nothing from the process; those without arguments fetch the
 * current values and build on them. When no base folder is known the result is empty, and
 * userFolderBelow passes that on instead of making a path out of the lower part alone.
 */
#include "platform/UserFolders.h"

#include <QFile>

#include "platform/PathBytes.h"
#include "platform/UserDatabase.h"
#include "platform/XdgUserDirs.h"

namespace {

// `folder` and `below` with exactly one "/" between them; empty without a
// folder.
QString userFolderBelow(QString folder, const QString& below) {
  if (folder.isEmpty()) return {};
  return QFile::decodeName(PathBytes::joined(QFile::encodeName(folder), QFile::encodeName(below)));
}

// An XDG base folder: the variable's value when it is an absolute path (a
// relative one is ignored), else `fallback`.
QString xdgBaseFolder(const QString& variableValue, const QString& fallback) {
  return variableValue.startsWith(QLatin1Char('/')) ? variableValue : fallback;
}

QString environmentValue(const char* variable) { return QFile::decodeName(qgetenv(variable)); }

}  // namespace

namespace UserFolders {

QString dataHomeOf(const QString& home, const QString& dataHomeVariable) {
  // With home "/home/u", a variable of "/data" gives "/data", while "data" or an unset one gives
  // "/home/u/.local/share". An absolute variable counts even without a home.
  return xdgBaseFolder(dataHomeVariable, userFolderBelow(home, QStringLiteral(".local/share")));
}

QString configHomeOf(const QString& home, const QString& configHomeVariable) {
  return xdgBaseFolder(configHomeVariable, userFolderBelow(home, QStringLiteral(".config")));
}

QString homeTrashOf(const QString& home, const QString& dataHomeVariable) {
  // The trash follows the data folder: a variable of "/data" gives "/data/Trash".
  return userFolderBelow(dataHomeOf(home, dataHomeVariable), QStringLiteral("Trash"));
}

QString dataHome() { return dataHomeOf(UserDatabase::homeFolderPath(), environmentValue("XDG_DATA_HOME")); }

QString configHome() { return configHomeOf(UserDatabase::homeFolderPath(), environmentValue("XDG_CONFIG_HOME")); }

QString homeTrash() { return homeTrashOf(UserDatabase::homeFolderPath(), environmentValue("XDG_DATA_HOME")); }

QString downloads() {
  const QByteArray home = QFile::encodeName(UserDatabase::homeFolderPath());
  // An absolute XDG_CONFIG_HOME does not help here: without a home the answer is empty before the
  // settings are read.
  if (home.isEmpty()) return {};
  const QByteArray text = XdgUserDirs::fileText(QFile::encodeName(configHome()));
  return QFile::decodeName(XdgUserDirs::folder(home, text, XdgUserDirs::Folder::downloads));
}

QString applications() { return userFolderBelow(dataHome(), QStringLiteral("applications")); }

QString autostart() { return userFolderBelow(configHome(), QStringLiteral("autostart")); }

}  // namespace UserFolders
