/*
 * Works out the user's folders as paths, without checking that they exist. The home comes first,
 * from $HOME or else the user database; the data and configuration folders follow from their XDG
 * variable or from the home, and the others are joined below those or read from the desktop's
 * folder settings. An empty path stands for "unknown" and stays empty when something is joined
 * below it. Nothing is remembered, so a changed environment shows at the next call.
 */
#include "desktop/UserFolders.h"

#include <QFile>

#include "desktop/UserDatabase.h"
#include "desktop/XdgUserDirs.h"
#include "runtime/PathBytes.h"

namespace {

// `folder` and `below` with exactly one "/" between them; empty without a
// folder.
QString userFolderBelow(QString folder, const QString& below) {
  if (folder.isEmpty()) return {};
  return QFile::decodeName(PathBytes::joined(QFile::encodeName(folder), QFile::encodeName(below)));
}

QString environmentValue(const char* variable) { return QFile::decodeName(qgetenv(variable)); }

bool isAbsolute(const QString& path) { return path.startsWith(QLatin1Char('/')); }

}  // namespace

namespace UserFolders {

QString home() {
  const QString variable = environmentValue("HOME");
  // An unset or empty $HOME fails this test just as a relative one does.
  if (isAbsolute(variable)) return variable;
  const QString recorded = UserDatabase::homeFolderPath();
  return isAbsolute(recorded) ? recorded : QString();
}

QString baseFolder(const QString& variableValue, const QString& fallback) {
  return isAbsolute(variableValue) ? variableValue : fallback;
}

QString dataHomeOf(const QString& home, const QString& dataHomeVariable) {
  return baseFolder(dataHomeVariable, userFolderBelow(home, QStringLiteral(".local/share")));
}

QString configHomeOf(const QString& home, const QString& configHomeVariable) {
  return baseFolder(configHomeVariable, userFolderBelow(home, QStringLiteral(".config")));
}

QString homeTrashOf(const QString& home, const QString& dataHomeVariable) {
  // An absolute variable is enough by itself: "/data" gives "/data/Trash" even without a home.
  return userFolderBelow(dataHomeOf(home, dataHomeVariable), QStringLiteral("Trash"));
}

QString dataHome() { return dataHomeOf(home(), environmentValue("XDG_DATA_HOME")); }

QString configHome() { return configHomeOf(home(), environmentValue("XDG_CONFIG_HOME")); }

QString homeTrash() { return homeTrashOf(home(), environmentValue("XDG_DATA_HOME")); }

QString downloads() {
  const QByteArray folder = QFile::encodeName(home());
  // Without this return an empty home would give "/Downloads", at the root of the file system.
  if (folder.isEmpty()) return {};
  const QByteArray text = XdgUserDirs::fileText(QFile::encodeName(configHome()));
  return QFile::decodeName(XdgUserDirs::folder(folder, text, XdgUserDirs::Folder::downloads));
}

QString applications() { return userFolderBelow(dataHome(), QStringLiteral("applications")); }

QString autostart() { return userFolderBelow(configHome(), QStringLiteral("autostart")); }

}  // namespace UserFolders
