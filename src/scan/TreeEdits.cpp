#include "scan/TreeEdits.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "files/FileIdentity.h"
#include "files/FileStatus.h"
#include "files/GuardedPath.h"
#include "runtime/PathBytes.h"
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

// The children a folder had when it was scanned: a removed folder's went
// over to its cut item.
const ChildList& contentsOf(const FolderSystemItem* folder) {
  if (!folder->childrenArray().exists()) {
    if (const FolderSystemItem* cut = folder->tree()->cutFolderOf(folder)) return cut->childrenArray();
  }
  return folder->childrenArray();
}

// A copy of a link of a file with several links, made with what its source
// held (the file's bytes, or nothing), and the bytes of that file.
using LinkCopies = std::vector<std::pair<FileSystemItem*, int64_t>>;

std::optional<int64_t> linkedFileBytes(const FileSystemItem* node) {
  if (!node->isHardLink()) return std::nullopt;
  return node->owningTree()->hardLinkedFiles().fileBytes(node);
}

// Copies every node below `source` under `copy`, in children order, and
// notes the copies of links in `links`. Written without recursion so that
// very deep trees copy too.
void copyContents(FolderSystemItem* source, FolderSystemItem* copy, LinkCopies* links) {
  std::vector<std::pair<FolderSystemItem*, FolderSystemItem*>> pending{{source, copy}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    if (from->isPack()) continue;
    for (FileSystemItem* child : contentsOf(from)) {
      if (child->isDir()) {
        auto* folder = static_cast<FolderSystemItem*>(child);
        pending.emplace_back(folder, plainFolderCopy(folder, to, folder->relativePathBytes()));
        continue;
      }
      FileSystemItem* fileCopy = plainFileCopy(child, to);
      if (links) {
        if (const std::optional<int64_t> bytes = linkedFileBytes(child)) links->emplace_back(fileCopy, *bytes);
      }
    }
  }
}

// What the file copied to `copy` holds in the copy's tree: its blocks as
// du counts them there, which another link of the same file in the tree
// may hold already (a link moved within the file system, copies of two
// links made one file again); `bytes`, the source's file's, when the disk
// cannot tell.
int64_t bytesArrived(FileSystemItem* copy, int64_t bytes) {
  ItemTree* tree = copy->owningTree();
  const std::optional<dev_t> device = tree->scannedDevice();
  if (!device) return bytes;
  const std::optional<FileStatus::CountedFile> onDisk = FileStatus::countedFile(copy->fullPath());
  if (!onDisk || onDisk->identity.device != *device) return bytes;
  if (onDisk->links < 2) return onDisk->bytes;
  return tree->hardLinkedFiles().arrive(onDisk->identity, copy, onDisk->bytes);
}

// Gives each copied link what it holds where it arrived, within the folder
// copy `top` (whose totals are the source's, taken whole).
void settleLinkCopies(const LinkCopies& links, FolderSystemItem* top) {
  for (const auto& [copy, fileBytes] : links) {
    const int64_t delta = bytesArrived(copy, fileBytes) - copy->storedSize();
    if (delta == 0) continue;
    copy->takeLinkedFileBlocks(copy->storedSize() + delta);
    for (FolderSystemItem* folder = copy->getParent(); folder; folder = folder->getParent()) {
      folder->growTotal(delta);
      if (folder == top) break;
    }
  }
}

// `link` holds its file's bytes from now on, in place of a link that left:
// its folders grow by them and take their places again among their
// siblings.
void holdFileBytes(FileSystemItem* link, int64_t bytes) {
  const int64_t before = link->gettotalsize();
  link->takeLinkedFileBlocks(bytes);
  link->getParent()->increaseTotalSize(link->gettotalsize() - before);
  for (FolderSystemItem* folder = link->getParent(); folder; folder = folder->getParent()) folder->resortOwnChildren();
}

// The links of files with several links at `node` or below it leave the
// tree's list; a file that keeps a link elsewhere in the tree has its bytes
// handed to it.
void takeLinksOut(FileSystemItem* node) {
  HardLinkedFiles& files = node->owningTree()->hardLinkedFiles();
  if (files.isEmpty()) return;
  std::vector<FileSystemItem*> leaving;
  std::vector<FileSystemItem*> pending{node};
  while (!pending.empty()) {
    FileSystemItem* at = pending.back();
    pending.pop_back();
    if (at->isHardLink()) leaving.push_back(at);
    if (at->isDir()) {
      for (FileSystemItem* child : static_cast<FolderSystemItem*>(at)->childrenArray()) pending.push_back(child);
    }
  }
  for (const HardLinkedFiles::Handover& handover : files.leave(leaving)) holdFileBytes(handover.link, handover.bytes);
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
    // A folder's contents went over to its cut item.
    takeLinksOut(node->isDir() ? cut : node);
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
  std::unordered_map<std::string_view, FileSystemItem*> named;
  if (!items.empty()) {
    for (FileSystemItem* child : folder->childrenArray()) named.emplace(child->relativePathBytes(), child);
  }
  const QByteArray folderPath = folder->fullPath();
  for (const CopiedFileItem& record : items) {
    if (!record.getSrcItem()) continue;
    const GuardedPath::Lookup arrived = GuardedPath::identityOf(PathBytes::joined(folderPath, record.getName()));
    if (const auto held = named.find(viewOf(record.getName())); held != named.end()) {
      // A retried operation reports its earlier copies again: a node that
      // stands for what is there is such a copy, never a second one. One
      // that stands for another object is what went from there meanwhile
      // (outside the application): the item arriving takes its place.
      if (!standsForAnother(held->second, arrived)) continue;
      dropStale(held->second);
      named.erase(held);
    }
    FileSystemItem* copy = createDuplicatedCutItemForParent(record.getSrcItem().get(), folder, record.getName());
    if (!copy) continue;
    recordArrival(copy, arrived);
    // Placed at full size, so that it lands where it will stay.
    if (folder->isSorted()) {
      folder->insertChildSorting(copy);
    } else {
      folder->addChild(copy);
    }
    copy->setdrawkoef(0.0);
    named.emplace(copy->relativePathBytes(), copy);
    resItems.emplace_back(copy);
    added = true;
  }
  return added;
}

bool standsForAnother(const FileSystemItem* node, const GuardedPath::Lookup& now) {
  if (!now.identity) return false;
  const ItemTree* tree = node->owningTree();
  if (const std::optional<FileIdentity> scanned = node->scannedIdentity()) {
    // Whatever was made at or after the scan began is not what it read.
    return *scanned != *now.identity || (tree->scanBegan() && !tree->scanBegan()->admits(now.made, now.stamps));
  }
  const std::optional<ItemTree::Arrival> arrival = tree->arrivedObject(node);
  if (!arrival) return false;
  return arrival->object != *now.identity || (arrival->born && now.born && *arrival->born != *now.born);
}

void recordArrival(const FileSystemItem* node, const GuardedPath::Lookup& arrived) {
  if (arrived.identity) node->owningTree()->setArrivedObject(node, {*arrived.identity, arrived.born});
}

void dropStale(FileSystemItem* node) {
  FolderSystemItem* parent = node->getParent();
  if (!parent) return;
  takeLinksOut(node);
  parent->removeChildAndRecalc(node);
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
    folder->tree()->setCutFolder(folder, cut);
  }
  return cut;
}

FileSystemItem* createDuplicatedCutItemForParent(FileSystemItem* source, FolderSystemItem* parent,
                                                 const QByteArray& name) {
  if (source->isHidden() || source->isVol()) return nullptr;
  ItemArena& arena = arenaOf(parent);
  if (!source->isDir()) {
    const int64_t fileBytes = linkedFileBytes(source).value_or(source->storedSize());
    auto* copy = FileSystemCutItem::make(arena, viewOf(name), parent, fileBytes, source->getTimeCode(),
                                         source->isHiddenFlag(), source->isCloudStored());
    copy->takeLinkedFileBlocks(bytesArrived(copy, fileBytes));
    return copy;
  }
  auto* folder = static_cast<FolderSystemItem*>(source);
  auto* copy = FolderSystemCutItem::make(arena, viewOf(name), parent, folder->storedSize(), folder->isPack(),
                                         folder->getTimeCode(), folder->isHiddenFlag());
  carryOwnSize(folder, copy);
  LinkCopies links;
  copyContents(folder, copy, &links);
  settleLinkCopies(links, copy);
  return copy;
}

FileSystemItem* addDuplicateToParent(FileSystemItem* source, FolderSystemItem* parent) {
  if (!source->isDir()) return plainFileCopy(source, parent);
  auto* folder = static_cast<FolderSystemItem*>(source);
  FolderSystemItem* copy = plainFolderCopy(folder, parent, folder->relativePathBytes());
  copyContents(folder, copy, nullptr);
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
    parent->tree()->hardLinkedFiles().replace(item, plain);
  } else {
    auto* cut = static_cast<FolderSystemItem*>(item);
    auto* folder = FolderSystemItem::initWithPathSize(arena, cut->relativePathBytes(), parent, cut->storedSize(),
                                                      cut->isPack(), cut->takeChildren(), cut->getTimeCode(),
                                                      cut->isHiddenFlag(), false);
    carryOwnSize(cut, folder);
    plain = folder;
  }
  ItemTree* tree = parent->tree();
  if (const std::optional<ItemTree::Arrival> arrival = tree->arrivedObject(item)) tree->setArrivedObject(plain, *arrival);
  parent->replaceChild(item, plain);
  return true;
}

}  // namespace TreeEdits
