#include "scan/CollectedFlags.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

// The paths looked for, and for every folder above one of them the names of
// its children on the way down, all as views into the caller's paths (no
// copies). A walk compares each child's name length, and only then its bytes,
// with the few names its folder wants, so it costs about one read per child
// it passes, not a path built or compared per path.
class PathSets {
 public:
  explicit PathSets(const QList<QByteArray>& list) {
    paths_.reserve(static_cast<size_t>(list.size()));
    for (const QByteArray& path : list) {
      paths_.insert(view(path.data(), path.size()));
      addSteps(path);
    }
  }

  bool isPath(const QByteArray& path) const { return paths_.contains(view(path.data(), path.size())); }
  // The names wanted below the folder at `path`; null for none.
  const std::vector<std::string_view>* childNames(const QByteArray& path) const {
    const auto found = childNames_.find(view(path.data(), path.size()));
    return found == childNames_.end() ? nullptr : &found->second;
  }

 private:
  static std::string_view view(const char* data, qsizetype size) { return {data, static_cast<size_t>(size)}; }

  // "/a/b/c" wants "c" in "/a/b", "b" in "/a" and "a" in "/"; a step already
  // known means all above it are too.
  void addSteps(const QByteArray& path) {
    PathAncestors::forEachStep(path, [&](qsizetype ancestorLength, qsizetype childStart, qsizetype childEnd) {
      if (!steps_.insert(view(path.data(), childEnd)).second) return false;
      childNames_[view(path.data(), ancestorLength)].push_back(view(path.data() + childStart, childEnd - childStart));
      return true;
    });
  }

  std::unordered_set<std::string_view> paths_;
  std::unordered_set<std::string_view> steps_;
  std::unordered_map<std::string_view, std::vector<std::string_view>> childNames_;
};

bool isWanted(std::string_view name, const std::vector<std::string_view>& wanted) {
  for (std::string_view candidate : wanted) {
    if (candidate == name) return true;
  }
  return false;
}

// Walks down from `node` towards the paths and runs `onMatch` on each node
// whose path is one of them (no descent below a match).
template <class OnMatch>
void visitMatches(FileSystemItem* node, const QList<QByteArray>& paths, OnMatch onMatch) {
  const PathSets sets(paths);
  std::vector<std::pair<FileSystemItem*, QByteArray>> pending{{node, node->fullPath()}};
  while (!pending.empty()) {
    auto [current, path] = std::move(pending.back());
    pending.pop_back();
    if (sets.isPath(path)) {
      onMatch(current);
      continue;
    }
    if (!isPlainFolder(current)) continue;
    const std::vector<std::string_view>* wanted = sets.childNames(path);
    if (!wanted) continue;
    // A folder wanting many children looks them up in a set of their own.
    std::unordered_set<std::string_view> many;
    if (wanted->size() > 8) many.insert(wanted->begin(), wanted->end());
    for (FileSystemItem* child : static_cast<FolderSystemItem*>(current)->childrenArray()) {
      const std::string_view name = child->relativePathBytes();
      if (many.empty() ? isWanted(name, *wanted) : many.contains(name)) {
        pending.emplace_back(child, childPath(path, child));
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
