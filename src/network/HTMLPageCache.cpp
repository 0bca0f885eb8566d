/*
 * Turns a version number into a folder and page path, and reads or writes the page there. Both
 * directions build the path through the same helpers, where an empty path means there is no usable
 * place. Saving works from the outside in: cache folder, version folder, ownership check, page
 * name, then the write, and the first step that fails ends it with a reason.
 */
#include "network/HTMLPageCache.h"

#include "files/CheckedFileSave.h"
#include "files/PrivateFolder.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// A name that stays inside the folder it is joined to.
bool isPlainName(const QString& name) {
  // "." and ".." hold no slash yet still lead out of the folder, and a zero character would cut
  // the name short in a system call.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
         name != QLatin1String("..") && !name.contains(QChar(0));
}

bool lstatPath(const QString& path, struct stat& status) {
  // Looks at the item itself; stat would follow a symbolic link and report its target.
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool isOwnFolder(const QString& path) { return PrivateFolder::isOwnRealFolder(QFile::encodeName(path)); }

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

QString HTMLPageCache::versionFolder(int version) const {
  const std::optional<QString>& cache = data_.cache_folder_path();
  if (!cache || cache->isEmpty() || version < 0) return {};
  // A prefix "page" and version 12 give the folder name "page12". The check covers the joined
  // name, so a slash in the prefix is caught too.
  const QString folderName = data_.html_folder_prefix() + QString::number(version);
  if (!isPlainName(folderName) || !isPlainName(data_.file_name_to_load())) return {};
  return *cache + QLatin1Char('/') + folderName;
}

QString HTMLPageCache::pagePath(int version) const {
  const QString folder = versionFolder(version);
  return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + data_.file_name_to_load();
}

QString HTMLPageCache::savedPage(int version) const {
  const QString path = pagePath(version);
  // A plain file is not enough: the folder around it must also pass the ownership check.
  if (path.isEmpty() || !isOwnFolder(versionFolder(version))) return {};
  struct stat status {};
  return lstatPath(path, status) && S_ISREG(status.st_mode) ? path : QString();
}

bool HTMLPageCache::save(int version, const QByteArray& page, QString& error) const {
  const QString folder = versionFolder(version);
  if (folder.isEmpty()) {
    error = QStringLiteral("there is no cache folder to keep the page in");
    return false;
  }
  // The cache path can be dereferenced here because a non-empty version folder implies that it is
  // set.
  if (const int failure = PrivateFolder::makePath(QFile::encodeName(*data_.cache_folder_path()))) {
    error = QStringLiteral("the cache folder could not be made (%1)").arg(errnoText(failure));
    return false;
  }
  const int made = PrivateFolder::make(QFile::encodeName(folder));
  // EEXIST is the usual result when a version is saved again. It does not tell what kind of item
  // exists, which is why the folder is checked next.
  if (made != 0 && made != EEXIST) {
    error = QStringLiteral("the version's folder could not be made (%1)").arg(errnoText(made));
    return false;
  }
  if (!isOwnFolder(folder)) {
    error = QStringLiteral("the version's folder is not a folder of this user");
    return false;
  }
  const QString path = pagePath(version);
  struct stat status {};
  // A failed lstat, as for a page not saved before, lets the save go on; only an existing item of
  // another kind stops it.
  if (lstatPath(path, status) && !S_ISREG(status.st_mode)) {
    error = QStringLiteral("something other than a file holds the page's name");
    return false;
  }
  if (const QString failure = CheckedFileSave::replaceFile(path, page); !failure.isEmpty()) {
    error = QStringLiteral("the page could not be saved (%1)").arg(failure);
    return false;
  }
  return true;
}
