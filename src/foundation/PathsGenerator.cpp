/*
 * Works out a user's folder paths once, in the constructor, from a home folder, two names and a
 * variable lookup handed in as an Environment. The shared instance takes these from the running
 * system, while another Environment gives an independent instance. The configuration folder is
 * settled early because the text read from it names the Downloads, Desktop, Documents and Music
 * folders. Later path queries start from the stored strings, and one of them also creates its
 * folder on disk.
 */
#include "foundation/PathsGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "desktop/UserDatabase.h"
#include "desktop/UserFolders.h"
#include "foundation/StringPaths.h"
#include "runtime/BuildInfo.h"

namespace {

// Joins with exactly one "/" between the parts.
QString joined(const QString& base, const QString& part) { return StringPaths::appendingPathComponent(base, part); }

// The environment's value of `variable`; empty when it has none.
QString variableOf(const PathsGenerator::Environment& environment, const char* variable) {
  // Calling an empty std::function throws, so an Environment without a lookup is treated as having
  // no variables set.
  return environment.variable ? environment.variable(variable) : QString();
}

}  // namespace

PathsGenerator::Environment PathsGenerator::Environment::system() {
  Environment environment;
  environment.homeDirectory = findHomeDirectory();
  environment.userName = findUserName();
  environment.appName = QString::fromUtf8(BuildInfo::kAppName);
  // decodeName turns the raw bytes of the variable into a QString as Qt does for file names, since
  // these values are paths.
  environment.variable = [](const char* name) { return QFile::decodeName(qgetenv(name)); };
  return environment;
}

const PathsGenerator& PathsGenerator::GetInstance() {
  // The environment is read at the first call only; a variable changed afterwards has no effect on
  // this instance.
  static const PathsGenerator instance(Environment::system());
  return instance;
}

PathsGenerator::PathsGenerator(const Environment& environment)
    : _userName(environment.userName), m_sHomeDirectory(environment.homeDirectory), appName_(environment.appName) {
  const QString& home = m_sHomeDirectory;
  const QString data = UserFolders::dataHomeOf(home, variableOf(environment, "XDG_DATA_HOME"));
  m_sUserConfigDirectory = UserFolders::configHomeOf(home, variableOf(environment, "XDG_CONFIG_HOME"));
  // Needs m_sUserConfigDirectory from the line above. The text is fetched once and shared by the
  // four userDirectory() calls below, which also rely on m_sHomeDirectory being set already by the
  // initializer list.
  const QByteArray userDirs = XdgUserDirs::fileText(QFile::encodeName(m_sUserConfigDirectory));
  m_sUserApplicationDirectory = joined(home, "/Applications");
  m_sUserDownloadsDirectory = userDirectory(userDirs, XdgUserDirs::Folder::downloads);
  m_sUserDesktopDirectory = userDirectory(userDirs, XdgUserDirs::Folder::desktop);
  m_sUserDocumentsDirectory = userDirectory(userDirs, XdgUserDirs::Folder::documents);
  m_sUserLibraryDirectory = joined(home, ".local");
  m_sUserTrashDirectory = UserFolders::homeTrashOf(home, variableOf(environment, "XDG_DATA_HOME"));
  m_sUserApplicationSupportDirectory = data;
  // Built from m_sUserLibraryDirectory, so it must stay below that assignment.
  m_sUserPreferencePanesDirectory = joined(m_sUserLibraryDirectory, "PreferencePanes");
  m_sUserITunesRootDirectory = userDirectory(userDirs, XdgUserDirs::Folder::music);
  m_sUserCacheDirectory = UserFolders::baseFolder(variableOf(environment, "XDG_CACHE_HOME"), joined(home, ".cache"));
}

QString PathsGenerator::userDirectory(const QByteArray& userDirsText, XdgUserDirs::Folder which) const {
  return QFile::decodeName(XdgUserDirs::folder(QFile::encodeName(m_sHomeDirectory), userDirsText, which));
}

bool PathsGenerator::pathInTrash(const QString& path) const {
  if (path.isNull()) return false;
  return StringPaths::isInFolder(path, m_sUserTrashDirectory);
}

QString PathsGenerator::expandTildeInPath(const QString& path) const {
  // Only a leading "~/" is expanded: with home "/home/ann", "~/Music" becomes "/home/ann/Music",
  // while "~" alone and "~bob/x" come back unchanged.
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
  // mkpath also succeeds when the folder already exists, so repeated calls with one name return
  // the same path.
  if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
    qWarning("cannot create the folder %s", qPrintable(path));
    return {};
  }
  return path;
}

QString PathsGenerator::findUserName() { return UserDatabase::userName(); }

QString PathsGenerator::findHomeDirectory() { return UserFolders::home(); }
