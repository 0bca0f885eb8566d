#include "scan/MadeOnDiskRecorder.h"

#include <string_view>

#include "files/FileStatus.h"
#include "files/GuardedPath.h"
#include "runtime/PathBytes.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemArena.h"
#include "scan/ItemTree.h"
#include "scan/TreeEdits.h"

namespace {

std::string_view viewOf(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

bool isPlainFolder(const FileSystemItem* node) {
  return node && node->isDir() && !node->isPack() && !node->isCutItem() && !node->isHidden() && !node->isVol();
}

// Places a new child as the scan would have placed it: by size in a sorted
// folder.
void attach(FolderSystemItem* parent, FileSystemItem* child) {
  if (parent->isSorted()) {
    parent->insertChildSorting(child);
  } else {
    parent->addChild(child);
  }
}

}  // namespace

bool MadeOnDiskRecorder::record(const MadeOnDisk& made) {
  changed_ = false;
  if (!root_) return false;
  for (const QByteArray& path : made.folders) {
    if (FolderSystemItem* folder = folderAt(path)) refreshWayUp(folder);
  }
  for (const QByteArray& path : made.files) {
    FolderSystemItem* folder = folderAt(PathBytes::parentPath(path));
    if (!folder) continue;
    addFileUnlessKnown(folder, path);
    refreshWayUp(folder);
  }
  return changed_;
}

FolderSystemItem* MadeOnDiskRecorder::folderAt(const QByteArray& path) {
  if (!insideTree(path)) return nullptr;
  if (root_->fullPath() == path) return root_;
  if (FileSystemItem* node = FolderPathSearch::getItemByFilePath(root_, path))
    return isPlainFolder(node) ? static_cast<FolderSystemItem*>(node) : nullptr;
  if (!FileStatus::isFolderItself(path)) return nullptr;
  FolderSystemItem* parent = folderAt(PathBytes::parentPath(path));
  return parent ? addFolder(parent, path) : nullptr;
}

// Added empty: its own blocks come with the refresh of the way up.
FolderSystemItem* MadeOnDiskRecorder::addFolder(FolderSystemItem* parent, const QByteArray& path) {
  const std::string_view name = PathBytes::lastComponent(viewOf(path));
  auto* folder = FolderSystemItem::initWithPathSizeNoParent(parent->tree()->mainArena(), name, parent, 0, false, 0,
                                                            name.front() == '.', false);
  attach(parent, folder);
  changed_ = true;
  return folder;
}

void MadeOnDiskRecorder::addFileUnlessKnown(FolderSystemItem* folder, const QByteArray& path) {
  const GuardedPath::Lookup made = GuardedPath::identityOf(path);
  if (FileSystemItem* known = FolderPathSearch::getItemByFilePath(folder, path)) {
    // A node of what went from there meanwhile gives its place to what was
    // made.
    if (!TreeEdits::standsForAnother(known, made)) return;
    TreeEdits::dropStale(known);
    changed_ = true;
  }
  // A node of a file gone stands for nothing, even where a folder took its
  // name: the folder is not this file's to add.
  if (FileStatus::isFolderItself(path)) return;
  const std::optional<int64_t> allocated = FileStatus::allocatedBytes(path);
  if (!allocated) return;
  const std::string_view name = PathBytes::lastComponent(viewOf(path));
  auto* file = FileSystemItem::initWithPathSizeNoParent(folder->tree()->mainArena(), name, folder, *allocated, 0,
                                                        name.front() == '.', false);
  TreeEdits::recordArrival(file, made);
  attach(folder, file);
  folder->increaseTotalSize(*allocated);
  changed_ = true;
}

void MadeOnDiskRecorder::refreshWayUp(FolderSystemItem* folder) {
  for (FolderSystemItem* at = folder; at; at = at->getParent()) {
    const std::optional<int64_t> allocated = FileStatus::allocatedBytes(at->fullPath());
    if (allocated && *allocated != at->nAddSize()) {
      const int64_t delta = *allocated - at->nAddSize();
      at->addOwnSize(delta);
      at->increaseTotalSize(delta);
      changed_ = true;
    }
    if (at->getParent()) at->getParent()->resortOwnChildren();
    if (at == root_) break;
  }
}

// A scan stays on its root's file system, as du -x does: a Trash on another
// one is not the tree's to count.
bool MadeOnDiskRecorder::insideTree(const QByteArray& path) const {
  const QByteArray rootPath = root_->fullPath();
  if (!PathBytes::isSameOrInside(viewOf(path), viewOf(rootPath))) return false;
  const std::optional<dev_t> device = FileStatus::deviceOf(path);
  return device && device == FileStatus::deviceOf(rootPath);
}
