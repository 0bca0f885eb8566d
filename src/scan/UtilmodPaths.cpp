#include "scan/UtilmodPaths.h"

#include "foundation/StringPaths.h"
#include "platform/FileStatus.h"
#include "platform/UserDatabase.h"

namespace {

template <class Components>
bool isStrictlyInside(const Components& folderComps, const Components& fileComps) {
  const auto n = static_cast<qsizetype>(folderComps.size());
  const auto m = static_cast<qsizetype>(fileComps.size());
  if (n < 1 || m - n < 1) return false;
  return folderComps[n - 1] == fileComps[n - 1];
}

}  // namespace

namespace UtilmodPaths {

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
  auto isTaken = [&](const QString& name) {
    const QString path = StringPaths::appendingPathComponent(folder, name);
    return FileStatus::exists(path) || takenPaths.contains(path);
  };
  if (!isTaken(fileName)) return fileName;
  const QString extension = StringPaths::pathExtension(fileName);
  const QString base = extension.isEmpty() ? fileName : StringPaths::fileNameWithoutExtension(fileName);
  for (unsigned long counter = 2;; ++counter) {
    QString candidate = QStringLiteral("%1 %2").arg(base).arg(counter);
    if (!extension.isEmpty()) candidate += u'.' + extension;
    if (!isTaken(candidate)) return candidate;
  }
}

bool getUserNamesFromFolders(const QStringList& paths, const QString& usersFolder, QStringList& names,
                             bool includeCurUser, const QString& homeFolder) {
  if (paths.isEmpty()) return false;
  const QStringList usersComps = StringPaths::pathComponents(usersFolder);
  const QString currentUser = StringPaths::lastPathComponent(homeFolder);
  bool added = false;
  for (const QString& path : paths) {
    const QStringList comps = StringPaths::pathComponents(path);
    if (!isFolderParent(usersFolder, &usersComps, path, &comps)) continue;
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
  return getUserNamesFromFolders(paths, usersFolder, names, includeCurUser, UserDatabase::homeFolderPath());
}

}  // namespace UtilmodPaths
