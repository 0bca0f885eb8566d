#include "scan/CollectedFlags.h"

#include <QSet>
#include <vector>

#include "scan/FolderSystemItem.h"
#include "scan/PathAncestors.h"

namespace {

bool isPlainFolder(const FileSystemItem* node) { return node->isDir() && !node->isPack(); }

QByteArray childPath(const QByteArray& parentPath, const FileSystemItem* child) {
  QByteArray path = parentPath;
  if (!path.endsWith('/')) path.append('/');
  const std::string_view name = child->relativePathBytes();
  path.append(name.data(), static_cast<qsizetype>(name.size()));
  return path;
}

// The paths looked for, and every folder path above one of them: a node is
// tested against both sets in constant time, so a walk costs what it visits,
// not what it visits times the number of paths.
struct PathSets {
  QSet<QByteArray> paths;
  QSet<QByteArray> ancestors;

  explicit PathSets(const QList<QByteArray>& list) {
    paths.reserve(list.size());
    for (const QByteArray& path : list) {
      paths.insert(path);
      addAncestors(path);
    }
  }

  void addAncestors(const QByteArray& path) {
    // Stops at the first one known: all above it are known too.
    PathAncestors::forEach(path, [this](const QByteArray& ancestor) {
      if (ancestors.contains(ancestor)) return false;
      ancestors.insert(ancestor);
      return true;
    });
  }
};

// Walks down from `node` into the folders that lie above one of the paths,
// and runs `onMatch` on each node whose path is one of them (no descent below
// a match).
template <class OnMatch>
void visitMatches(FileSystemItem* node, const QList<QByteArray>& paths, OnMatch onMatch) {
  const PathSets sets(paths);
  std::vector<std::pair<FileSystemItem*, QByteArray>> pending{{node, node->fullPath()}};
  while (!pending.empty()) {
    auto [current, path] = std::move(pending.back());
    pending.pop_back();
    if (sets.paths.contains(path)) {
      onMatch(current);
      continue;
    }
    if (!isPlainFolder(current) || !sets.ancestors.contains(path)) continue;
    for (FileSystemItem* child : static_cast<FolderSystemItem*>(current)->childrenArray()) {
      pending.emplace_back(child, childPath(path, child));
    }
  }
}

void cleanChildren(FileSystemItem* folder) {
  for (FileSystemItem* child : static_cast<FolderSystemItem*>(folder)->childrenArray()) {
    CollectedFlags::cleanCollected(child);
  }
}

}  // namespace

namespace CollectedFlags {

void updateAddedItemsToCollection(FileSystemItem* node, const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  visitMatches(node, paths, [](FileSystemItem* match) {
    match->setCollected(true);
    if (isPlainFolder(match)) cleanChildren(match);
  });
}

void updateRemovedItemsInCollection(FileSystemItem* node, const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  visitMatches(node, paths, [](FileSystemItem* match) { cleanCollected(match); });
}

void cleanCollected(FileSystemItem* node) {
  std::vector<FileSystemItem*> pending{node};
  while (!pending.empty()) {
    FileSystemItem* current = pending.back();
    pending.pop_back();
    current->setCollected(false);
    if (!isPlainFolder(current)) continue;
    for (FileSystemItem* child : static_cast<FolderSystemItem*>(current)->childrenArray()) pending.push_back(child);
  }
}

}  // namespace CollectedFlags
