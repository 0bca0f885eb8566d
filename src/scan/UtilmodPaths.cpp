/*
 * Answers questions about paths by splitting them into components, and finds names for copies and
 * for users' folders. The containment tests join a cheap text prefix check with a look at one
 * component, and the user name search builds on them. The text and raw-byte versions of a test
 * share one template, while the text version of the copy naming encodes its arguments and hands
 * over to the byte version. No state is kept between calls.
 */
#include "scan/UtilmodPaths.h"

#include <QFile>

#include "files/FileStatus.h"
#include "files/NumberedName.h"
#include "foundation/PathsGenerator.h"
#include "foundation/StringPaths.h"
#include "runtime/PathBytes.h"

namespace {

// Expects that the caller has already found the folder's text to be a prefix of the file's. That
// vouches for the earlier components, so only the last one can still differ: "/a/b" against
// "/a/bc/d" compares "b" with "bc" at index 2 and fails.
template <class Components>
bool isStrictlyInside(const Components& folderComps, const Components& fileComps) {
  // Signed counts keep m - n from wrapping round when the folder has more components than the
  // file.
  const auto n = static_cast<qsizetype>(folderComps.size());
  const auto m = static_cast<qsizetype>(fileComps.size());
  // An empty folder text is a prefix of every path, so n may be 0 here; index n - 1 must not be
  // reached then.
  if (n < 1 || m - n < 1) return false;
  return folderComps[n - 1] == fileComps[n - 1];
}

}  // namespace

namespace UtilmodPaths {

// Empty pieces from doubled or trailing slashes are dropped, so "/a//b/" gives "/", "a" and "b".
// The "/" in front keeps an absolute path apart from a relative one.
std::vector<QByteArray> pathComponents(const QByteArray& path) {
  std::vector<QByteArray> components;
  if (path.startsWith('/')) components.emplace_back("/");
  for (const QByteArray& name : path.split('/')) {
    if (!name.isEmpty()) components.push_back(name);
  }
  return components;
}

bool isFolderParent(const QString& folder, const QStringList* folderComps, const QString& file,
                    const QStringList* fileComps) {
  if (!file.startsWith(folder)) return false;
  // A list is split only where the caller passed none; the unused local stays empty.
  const QStringList madeFolder = folderComps ? QStringList() : StringPaths::pathComponents(folder);
  const QStringList madeFile = fileComps ? QStringList() : StringPaths::pathComponents(file);
  return isStrictlyInside(folderComps ? *folderComps : madeFolder, fileComps ? *fileComps : madeFile);
}

bool isFolderParent(const QByteArray& folder, const std::vector<QByteArray>* folderComps, const QByteArray& file,
                    const std::vector<QByteArray>* fileComps) {
  if (!file.startsWith(folder)) return false;
  const std::vector<QByteArray> madeFolder = folderComps ? std::vector<QByteArray>() : pathComponents(folder);
  const std::vector<QByteArray> madeFile = fileComps ? std::vector<QByteArray>() : pathComponents(file);
  return isStrictlyInside(folderComps ? *folderComps : madeFolder, fileComps ? *fileComps : madeFile);
}

QString getNameForCopiedFile(const QString& fileName, const QString& folder, const QStringList& takenPaths) {
  QList<QByteArray> taken;
  taken.reserve(takenPaths.size());
  for (const QString& path : takenPaths) taken.append(QFile::encodeName(path));
  auto exists = [](const QByteArray& path) { return FileStatus::exists(path); };
  return QFile::decodeName(
      getNameForCopiedFile(QFile::encodeName(fileName), QFile::encodeName(folder), taken, exists));
}

QByteArray getNameForCopiedFile(const QByteArray& fileName, const QByteArray& folder,
                                const QList<QByteArray>& takenPaths,
                                const std::function<bool(const QByteArray&)>& exists) {
  // Paths promised to earlier items may not be on disk yet, so both sources are asked. With
  // "a.txt" on disk and "a 2.txt" promised, "a 3.txt" is the result.
  auto isTaken = [&](const QByteArray& name) {
    const QByteArray path = PathBytes::joined(folder, name);
    return exists(path) || takenPaths.contains(path);
  };
  // The name's kind is not looked at: any name splits at its extension.
  return NumberedName::firstFree(fileName, false, 2, isTaken);
}

// Names already in the list stay and count as duplicates, so repeated calls gather into one list,
// and the result is false when nothing new came in.
bool getUserNamesFromFolders(const QStringList& paths, const QString& usersFolder, QStringList& names,
                             bool includeCurUser, const QString& homeFolder) {
  if (paths.isEmpty()) return false;
  const QStringList usersComps = StringPaths::pathComponents(usersFolder);
  const QString currentUser = StringPaths::lastPathComponent(homeFolder);
  bool added = false;
  for (const QString& path : paths) {
    const QStringList comps = StringPaths::pathComponents(path);
    if (!isFolderParent(usersFolder, &usersComps, path, &comps)) continue;
    // With "/home" as users folder (2 components), "/home/u1/docs" has 4 and yields index 2, "u1";
    // "/home/u1" has 3 and is skipped.
    if (comps.size() - usersComps.size() < 2) continue;
    const QString& name = comps[usersComps.size()];
    if (names.contains(name) || (!includeCurUser && name == currentUser)) continue;
    names.append(name);
    added = true;
  }
  return added;
}

bool getUserNamesFromFolders(const QStringList& paths, const QString& usersFolder, QStringList& names,
                             bool includeCurUser) {
  return getUserNamesFromFolders(paths, usersFolder, names, includeCurUser, PathsGenerator::GetInstance().getHomeDirectory());
}

}  // namespace UtilmodPaths
