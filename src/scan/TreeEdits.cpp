#include "scan/TreeEdits.h"

#include <string_view>
#include <unordered_set>

#include "scan/FileSystemCutItem.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemCutItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemArena.h"
#include "scan/ItemTree.h"

namespace {

std::string_view viewOf(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

ItemArena& arenaOf(FolderSystemItem* folder) { return folder->tree()->mainArena(); }

// What a folder holds outside its child nodes (its own blocks, a package's
// contents) is no node either: a copy carries it, or the next recomputation
// would lose it.
void carryOwnSize(const FileSystemItem* source, FolderSystemItem* copy) {
  copy->addOwnSize(static_cast<const FolderSystemItem*>(source)->nAddSize());
}

FolderSystemItem* plainFolderCopy(FolderSystemItem* source, FolderSystemItem* parent, std::string_view name) {
  auto* copy = FolderSystemItem::initWithPathSize(arenaOf(parent), name, parent, source->storedSize(),
                                                  source->isPack(), source->getTimeCode(), source->isHiddenFlag(),
                                                  source->isCloudStored());
  carryOwnSize(source, copy);
  return copy;
}

FileSystemItem* plainFileCopy(FileSystemItem* source, FolderSystemItem* parent) {
  return FileSystemItem::initWithPathSize(arenaOf(parent), source->relativePathBytes(), parent, source->storedSize(),
                                          source->getTimeCode(), source->isHiddenFlag(), source->isCloudStored());
}

// Copies every node below `source` under `copy`, in children order. Written
// without recursion so that very deep trees copy too.
void copyContents(FolderSystemItem* source, FolderSystemItem* copy) {
  std::vector<std::pair<FolderSystemItem*, FolderSystemItem*>> pending{{source, copy}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    if (from->isPack()) continue;
    for (FileSystemItem* child : from->childrenArray()) {
      if (child->isDir()) {
        auto* folder = static_cast<FolderSystemItem*>(child);
        pending.emplace_back(folder, plainFolderCopy(folder, to, folder->relativePathBytes()));
      } else {
        plainFileCopy(child, to);
      }
    }
  }
}

}  // namespace

namespace TreeEdits {

bool updateRemovingItemsByPaths(FolderSystemItem* root, const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) {
  bool changed = false;
  for (const QByteArray& path : paths) {
    FileSystemItem* node = FolderPathSearch::getItemByFilePath(root, path);
    if (!node || !node->getParent()) continue;
    FileSystemItem* cut = createOrGetCutItem(node);
    if (!cut) continue;
    if (cut != node) node->getParent()->replaceChild(node, cut);
    cut->setdrawkoef(1.0);
    resItems.emplace_back(cut);
    changed = true;
  }
  return changed;
}

bool addFileItems(FolderSystemItem* root, const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                  std::vector<ItemRef>& resItems) {
  FolderSystemItem* destination = FolderPathSearch::getFolderItemByFolderPath(root, destinationFolder);
  return destination && addFileItems(destination, items, resItems);
}

bool addFileItems(FolderSystemItem* folder, const std::vector<CopiedFileItem>& items, std::vector<ItemRef>& resItems) {
  bool added = false;
  // A retried operation reports its earlier copies again: a name the folder
  // holds already is such a copy, never a second one.
  std::unordered_set<std::string_view> names;
  if (!items.empty()) {
    for (const FileSystemItem* child : folder->childrenArray()) names.insert(child->relativePathBytes());
  }
  for (const CopiedFileItem& record : items) {
    if (!record.getSrcItem() || names.contains(viewOf(record.getName()))) continue;
    FileSystemItem* copy = createDuplicatedCutItemForParent(record.getSrcItem().get(), folder, record.getName());
    if (!copy) continue;
    // Placed at full size, so that it lands where it will stay.
    if (folder->isSorted()) {
      folder->insertChildSorting(copy);
    } else {
      folder->addChild(copy);
    }
    copy->setdrawkoef(0.0);
    names.insert(copy->relativePathBytes());
    resItems.emplace_back(copy);
    added = true;
  }
  return added;
}

FileSystemItem* createOrGetCutItem(FileSystemItem* item) {
  if (item->isCutItem()) return item;
  if (item->isHidden() || item->isVol()) return nullptr;
  FolderSystemItem* parent = item->getParent();
  ItemArena& arena = item->owningTree()->mainArena();
  if (!item->isDir()) {
    return FileSystemCutItem::make(arena, item->relativePathBytes(), parent, item->storedSize(), item->getTimeCode(),
                                   item->isHiddenFlag(), item->isCloudStored());
  }
  auto* folder = static_cast<FolderSystemItem*>(item);
  auto* cut = FolderSystemCutItem::make(arena, folder->relativePathBytes(), parent, folder->storedSize(),
                                        folder->isPack(), folder->getTimeCode(), folder->isHiddenFlag());
  carryOwnSize(folder, cut);
  if (!cut->isPack()) {
    // The children move over as they are; they keep their parent reference.
    ChildList children = folder->takeChildren();
    for (FileSystemItem* child : children) cut->addChild(child);
  }
  return cut;
}

FileSystemItem* createDuplicatedCutItemForParent(FileSystemItem* source, FolderSystemItem* parent,
                                                 const QByteArray& name) {
  if (source->isHidden() || source->isVol()) return nullptr;
  ItemArena& arena = arenaOf(parent);
  if (!source->isDir()) {
    return FileSystemCutItem::make(arena, viewOf(name), parent, source->storedSize(), source->getTimeCode(),
                                   source->isHiddenFlag(), source->isCloudStored());
  }
  auto* folder = static_cast<FolderSystemItem*>(source);
  auto* copy = FolderSystemCutItem::make(arena, viewOf(name), parent, folder->storedSize(), folder->isPack(),
                                         folder->getTimeCode(), folder->isHiddenFlag());
  carryOwnSize(folder, copy);
  copyContents(folder, copy);
  return copy;
}

FileSystemItem* addDuplicateToParent(FileSystemItem* source, FolderSystemItem* parent) {
  if (!source->isDir()) return plainFileCopy(source, parent);
  auto* folder = static_cast<FolderSystemItem*>(source);
  FolderSystemItem* copy = plainFolderCopy(folder, parent, folder->relativePathBytes());
  copyContents(folder, copy);
  return copy;
}

bool replaceToSuperItem(FileSystemItem* item) {
  if (!item->isCutItem()) return false;
  FolderSystemItem* parent = item->getParent();
  if (!parent || !parent->containsObject(item)) return false;
  ItemArena& arena = arenaOf(parent);
  FileSystemItem* plain = nullptr;
  if (!item->isDir()) {
    plain = FileSystemItem::initWithPathSizeNoParent(arena, item->relativePathBytes(), parent, item->storedSize(),
                                                     item->getTimeCode(), item->isHiddenFlag(), item->isCloudStored());
  } else {
    auto* cut = static_cast<FolderSystemItem*>(item);
    auto* folder = FolderSystemItem::initWithPathSize(arena, cut->relativePathBytes(), parent, cut->storedSize(),
                                                      cut->isPack(), cut->takeChildren(), cut->getTimeCode(),
                                                      cut->isHiddenFlag(), false);
    carryOwnSize(cut, folder);
    plain = folder;
  }
  parent->replaceChild(item, plain);
  return true;
}

}  // namespace TreeEdits
