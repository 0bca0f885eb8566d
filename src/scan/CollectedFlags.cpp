#include "scan/CollectedFlags.h"

#include <utility>
#include <vector>

#include "scan/FolderSystemItem.h"
#include "scan/PathTrie.h"

namespace {

bool isPlainFolder(const FileSystemItem* node) { return node->isDir() && !node->isPack(); }

// Walks down from `node` towards the paths and runs `onMatch` on each node
// whose path is one of them (no descent below a match). Each folder on the
// way looks its children's names up among the few its trie node leads to.
template <class OnMatch>
void visitMatches(FileSystemItem* node, const QList<QByteArray>& paths, OnMatch onMatch) {
  const PathTrie trie(paths);
  const QByteArray start = node->fullPath();
  const PathTrie::Node startNode = trie.find({start.constData(), static_cast<size_t>(start.size())});
  if (startNode == PathTrie::kNone) return;
  std::vector<std::pair<FileSystemItem*, PathTrie::Node>> pending{{node, startNode}};
  while (!pending.empty()) {
    const auto [current, at] = pending.back();
    pending.pop_back();
    if (trie.isListed(at)) {
      onMatch(current);
      continue;
    }
    if (!isPlainFolder(current)) continue;
    // Names are unique in a folder: the scan stops once each wanted one is
    // found.
    size_t missing = trie.childCount(at);
    for (FileSystemItem* child : static_cast<FolderSystemItem*>(current)->childrenArray()) {
      if (missing == 0) break;
      if (const PathTrie::Node next = trie.child(at, child->relativePathBytes()); next != PathTrie::kNone) {
        pending.emplace_back(child, next);
        --missing;
      }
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
