/*
 * Works out which folders count as protected and finds those that a scanned tree has marked as
 * refused. The paths are computed from the PathsGenerator on each call, and none are cached.
 * pathsToBeAccessed supplies the fixed part and homesFolder the folder whose other children count
 * as well; shouldAskToGrantAccessForPath and inaccessibleFoldersIn each combine the two. Paths are
 * compared byte for byte, so their exact spelling matters.
 */
#include "access/AccessChecker.h"

#include <QFile>
#include <algorithm>

#include "foundation/PathsGenerator.h"
#include "foundation/StringPaths.h"
#include "runtime/PathBytes.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/NameOrder.h"

namespace {

const QByteArray kRootHome = QByteArrayLiteral("/root");

// Turns "/home/user//" into "/home/user" but leaves "/" whole, because the loop stops at one
// character. The comparisons with the home and the name cut out in appendRefusedHomes need this
// form.
QByteArray withoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

}  // namespace

AccessChecker::AccessChecker() : AccessChecker(PathsGenerator::GetInstance()) {}

AccessChecker::AccessChecker(const PathsGenerator& paths) : paths_(&paths) {}

QByteArray AccessChecker::homeFolder() const {
  return withoutTrailingSlashes(QFile::encodeName(paths_->getHomeDirectory()));
}

QByteArray AccessChecker::homesFolder() const {
  // A home at the top has no folder of homes: its siblings are the system's.
  const QByteArray homes = PathBytes::parentPath(homeFolder());
  // A home of /home/user gives "/home". A home of /root gives "/" and so an empty result, on which
  // both callers leave out the other homes.
  return homes == "/" ? QByteArray() : homes;
}

std::vector<QByteArray> AccessChecker::pathsToBeAccessed() const {
  const QString candidates[] = {paths_->buildUserDownloadsDirectory(), paths_->buildUserDesktopDirectory(),
                                paths_->buildUserDocumentsDirectory(), paths_->buildTrashDirectory(),
                                paths_->buildUserMailDownloads()};
  const QByteArray home = homeFolder();
  std::vector<QByteArray> paths;
  // Keeps the first place of a repeated path: if Documents is set to the same folder as Downloads,
  // it appears once, where Downloads stands.
  auto add = [&](const QByteArray& path) {
    // The user's XDG folders may all be set to the home itself.
    if (path.isEmpty() || path == home || std::ranges::find(paths, path) != paths.end()) return;
    paths.push_back(path);
  };
  for (const QString& candidate : candidates) add(QFile::encodeName(candidate));
  // Added through the same filter, so /root drops out when it is the user's own home.
  add(kRootHome);
  return paths;
}

bool AccessChecker::shouldAskToGrantAccessForPath(const QByteArray& path) const {
  const std::vector<QByteArray> fixed = pathsToBeAccessed();
  if (std::ranges::find(fixed, path) != fixed.end()) return true;
  const QByteArray homes = homesFolder();
  // The slash added to homes keeps a sibling such as "/home2/guest" from matching "/home".
  if (homes.isEmpty() || path == homeFolder() || !path.startsWith(homes + '/')) return false;
  // With homes "/home", the path "/home/guest" leaves "guest" and counts; "/home/guest/Music"
  // leaves a name with a slash and "/home/" leaves nothing, so neither does.
  const QByteArray name = path.mid(homes.size() + 1);
  return !name.isEmpty() && !name.contains('/');
}

QStringList AccessChecker::inaccessibleFoldersIn(FolderSystemItem* root) const {
  QStringList folders;
  if (!root) return folders;
  for (const QByteArray& path : pathsToBeAccessed()) {
    const FileSystemItem* item = FolderPathSearch::getItemByFilePath(root, path);
    // Relies on the mark left in the tree and probes nothing now; a folder that the tree does not
    // hold is passed over.
    if (item && item->accessDenied()) folders.append(tildeForm(path));
  }
  appendRefusedHomes(root, folders);
  return folders;
}

void AccessChecker::appendRefusedHomes(FolderSystemItem* root, QStringList& folders) const {
  const QByteArray homes = homesFolder();
  if (homes.isEmpty()) return;
  const FileSystemItem* found = FolderPathSearch::getItemByFilePath(root, homes);
  // The isDir check must precede the cast below, which is valid only for a folder item.
  if (!found || !found->isDir()) return;
  // The extra 1 skips the slash: for "/home/user" under "/home", the name starts at byte 6 and is
  // "user".
  const QByteArray ownName = homeFolder().mid(homes.size() + 1);
  std::vector<const FileSystemItem*> refused;
  for (const FileSystemItem* child : static_cast<const FolderSystemItem*>(found)->childrenArray()) {
    if (child->isDir() && child->accessDenied() && child->relativePathBytes() != std::string_view(ownName)) {
      refused.push_back(child);
    }
  }
  // Sorted on the raw names before the tilde forms are made, so the result does not depend on the
  // order of childrenArray.
  std::ranges::sort(refused, [](const FileSystemItem* a, const FileSystemItem* b) {
    return NameOrder::compare(a->relativePathBytes(), b->relativePathBytes()) < 0;
  });
  for (const FileSystemItem* home : refused) folders.append(tildeForm(homes + '/' + home->relativePath()));
}

QString AccessChecker::tildeForm(const QByteArray& path) const {
  return StringPaths::pathWithReplasingHomeFolderUsingTilda(QFile::decodeName(path), paths_->getHomeDirectory());
}
