#include "foundation/PathsGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "foundation/StringPaths.h"
#include "platform/BuildInfo.h"
#include "platform/UserDatabase.h"

namespace {

// Joins with exactly one "/" between the parts.
QString joined(const QString& base, const QString& part) {
  QString left = base;
  while (left.endsWith('/') && left.size() > 1) left.chop(1);
  QString right = part;
  while (right.startsWith('/')) right.remove(0, 1);
  if (right.isEmpty()) return left;
  return left.endsWith('/') ? left + right : left + '/' + right;
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default below the home folder.
QString baseFolder(const PathsGenerator::Environment& environment, const char* variable, const QString& fallback) {
  QString value = environment.variable ? environment.variable(variable) : QString();
  return value.startsWith('/') ? value : fallback;
}

}  // namespace

PathsGenerator::Environment PathsGenerator::Environment::system() {
  Environment environment;
  environment.homeDirectory = findHomeDirectory();
  environment.userName = findUserName();
  environment.appName = QString::fromUtf8(BuildInfo::kAppName);
  environment.variable = [](const char* name) { return QFile::decodeName(qgetenv(name)); };
  return environment;
}

const PathsGenerator& PathsGenerator::GetInstance() {
  static const PathsGenerator instance(Environment::system());
  return instance;
}

PathsGenerator::PathsGenerator(const Environment& environment)
    : _userName(environment.userName), m_sHomeDirectory(environment.homeDirectory), appName_(environment.appName) {
  const QString& home = m_sHomeDirectory;
  const QString data = baseFolder(environment, "XDG_DATA_HOME", joined(home, ".local/share"));
  m_sUserApplicationDirectory = joined(home, "/Applications");
  m_sUserDownloadsDirectory = userDirectory(environment, "XDG_DOWNLOAD_DIR", "Downloads");
  m_sUserDesktopDirectory = userDirectory(environment, "XDG_DESKTOP_DIR", "Desktop");
  m_sUserDocumentsDirectory = userDirectory(environment, "XDG_DOCUMENTS_DIR", "Documents");
  m_sUserLibraryDirectory = joined(home, ".local");
  m_sUserTrashDirectory = joined(data, "/Trash");
  m_sUserApplicationSupportDirectory = data;
  m_sUserPreferencePanesDirectory = joined(m_sUserLibraryDirectory, "PreferencePanes");
  m_sUserITunesRootDirectory = userDirectory(environment, "XDG_MUSIC_DIR", "Music");
  m_sUserCacheDirectory = baseFolder(environment, "XDG_CACHE_HOME", joined(home, ".cache"));
}

QString PathsGenerator::userDirectory(const Environment& environment, const char* key, const char* fallback) const {
  const QString config = baseFolder(environment, "XDG_CONFIG_HOME", joined(m_sHomeDirectory, ".config"));
  QFile file(joined(config, "user-dirs.dirs"));
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QString prefix = QString::fromLatin1(key) + "=\"";
    QTextStream stream(&file);
    while (!stream.atEnd()) {
      QString line = stream.readLine().trimmed();
      if (!line.startsWith(prefix) || !line.endsWith('"')) continue;
      QString value = line.mid(prefix.size(), line.size() - prefix.size() - 1);
      if (value.startsWith("$HOME")) return joined(m_sHomeDirectory, value.mid(5));
      if (value.startsWith('/')) return value;
    }
  }
  return joined(m_sHomeDirectory, fallback);
}

bool PathsGenerator::pathInTrash(const QString& path) const {
  if (path.isNull()) return false;
  return StringPaths::isInFolder(path, m_sUserTrashDirectory);
}

QString PathsGenerator::expandTildeInPath(const QString& path) const {
  if (!path.startsWith("~/")) return path;
  return joined(m_sHomeDirectory, path.mid(2));
}

QString PathsGenerator::buildApplicationFolderPathInApplicationSupport() const {
  if (m_sUserApplicationSupportDirectory.isEmpty() || appName_.isEmpty()) return {};
  return joined(m_sUserApplicationSupportDirectory, appName_);
}

QString PathsGenerator::buildFolderInApplicationSupportWithName(const QString& name) const {
  QString base = buildApplicationFolderPathInApplicationSupport();
  if (base.isNull()) return {};
  QString path = joined(base, name);
  if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
    qWarning("cannot create the folder %s", qPrintable(path));
    return {};
  }
  return path;
}

QString PathsGenerator::findUserName() { return UserDatabase::userName(); }

QString PathsGenerator::findHomeDirectory() { return UserDatabase::homeFolderPath(); }
