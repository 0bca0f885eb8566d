/*
 * Walks a scanned tree one path component at a time. Each public search splits the path once,
 * skips the components of the starting folder and offers the rest to its children in turn. A node
 * that answers false lets its siblings try; true ends the search, even when there is no result to
 * give. The folder search differs in that it creates what is missing, through
 * createFolderItemByComponents.
 */
#include "scan/FolderPathSearch.h"

#include "scan/FolderSystemItem.h"
#include "scan/ItemArena.h"
#include "scan/ItemTree.h"
#include "scan/UtilmodPaths.h"

namespace {

constexpr uint8_t kCreatedOnDemandTimeCode = 1;

bool nameMatches(const FileSystemItem* node, const std::vector<QByteArray>& components, size_t offset) {
  if (offset >= components.size()) return false;
  const std::string_view name = node->relativePathBytes();
  const QByteArray& wanted = components[offset];
  return name == std::string_view(wanted.constData(), static_cast<size_t>(wanted.size()));
}

// Components of `path` when it lies strictly inside `folder`; else none.
bool componentsInside(const FolderSystemItem* folder, const QByteArray& path, std::vector<QByteArray>& pathComps,
                      size_t& folderCount) {
  const QByteArray folderPath = folder->fullPath();
  const std::vector<QByteArray> folderComps = UtilmodPaths::pathComponents(folderPath);
  pathComps = UtilmodPaths::pathComponents(path);
  // The folder's component count doubles as the offset of the first component below it: with 2 for
  // the folder and 4 for the path, its children are matched against components[2].
  folderCount = folderComps.size();
  return UtilmodPaths::isFolderParent(folderPath, &folderComps, path, &pathComps);
}

}  // namespace

namespace FolderPathSearch {

FileSystemItem* getItemByFilePath(FolderSystemItem* folder, const QByteArray& path) {
  if (folder->fullPath() == path) return folder;
  std::vector<QByteArray> components;
  size_t offset = 0;
  if (!componentsInside(folder, path, components, offset)) return nullptr;
  for (FileSystemItem* child : folder->childrenArray()) {
    FileSystemItem* found = nullptr;
    // `found` may still be null here, when the path runs into a file or a package; that is the
    // final answer.
    if (findItemByPathComponents(child, components, offset, &found)) return found;
  }
  return nullptr;
}

bool findItemByPathComponents(FileSystemItem* node, const std::vector<QByteArray>& components, size_t offset,
                              FileSystemItem** resItem) {
  // A hidden node never matches, and nothing below it is searched.
  if (node->isHidden() || !nameMatches(node, components, offset)) return false;
  const bool last = offset + 1 == components.size();
  // When components remain below a file, resItem is left untouched, so callers start with it null.
  if (!node->isDir()) {
    if (last) *resItem = node;
    return true;
  }
  if (node->isPack()) {
    *resItem = last ? node : nullptr;
    return true;
  }
  if (last) {
    *resItem = node;
    return true;
  }
  for (FileSystemItem* child : static_cast<FolderSystemItem*>(node)->childrenArray()) {
    if (findItemByPathComponents(child, components, offset + 1, resItem)) return true;
  }
  // The folder matched but none of its children did; the siblings are still asked, and without a
  // match the outer search ends in null.
  return false;
}

FolderSystemItem* getFolderItemByFolderPath(FolderSystemItem* folder, const QByteArray& path) {
  if (folder->fullPath() == path) return folder;
  std::vector<QByteArray> components;
  size_t offset = 0;
  if (!componentsInside(folder, path, components, offset)) return nullptr;
  for (FileSystemItem* child : folder->childrenArray()) {
    FolderSystemItem* found = nullptr;
    if (findFolderItemByPathComponents(child, components, offset, &found)) return found;
  }
  // No child matches even the first component, so the whole remaining path is created directly
  // under `folder`.
  return createFolderItemByComponents(folder, components, offset);
}

// For the rest a/b/c, where `a` exists without a child `b`, node `a` matches, its children all
// answer false, and b and c are created under it; c is the result. Files and packages answer true
// with no folder, because false would make the caller create a second node of the same name beside
// them.
bool findFolderItemByPathComponents(FileSystemItem* node, const std::vector<QByteArray>& components, size_t offset,
                                    FolderSystemItem** resItem) {
  if (node->isHidden() || !nameMatches(node, components, offset)) return false;
  if (!node->isDir()) return true;  // a file stands where a folder is wanted
  auto* folder = static_cast<FolderSystemItem*>(node);
  if (folder->isPack()) {
    *resItem = nullptr;
    return true;
  }
  if (offset + 1 == components.size()) {
    *resItem = folder;
    return true;
  }
  for (FileSystemItem* child : folder->childrenArray()) {
    if (findFolderItemByPathComponents(child, components, offset + 1, resItem)) return true;
  }
  *resItem = createFolderItemByComponents(folder, components, offset + 1);
  return true;
}

FolderSystemItem* createFolderItemByComponents(FolderSystemItem* folder, const std::vector<QByteArray>& components,
                                               size_t offset) {
  if (offset >= components.size()) return nullptr;
  ItemArena& arena = folder->tree()->mainArena();
  FolderSystemItem* parent = folder;
  for (size_t at = offset; at < components.size(); ++at) {
    const QByteArray& name = components[at];
    // initWithPathSize attaches each new folder to the previous one. The size is 0, so the totals
    // of the folders above stay right without an update.
    parent = FolderSystemItem::initWithPathSize(arena, std::string_view(name.constData(), name.size()), parent, 0,
                                                false, kCreatedOnDemandTimeCode, name.startsWith('.'), false);
  }
  return parent;
}

}  // namespace FolderPathSearch
