/*
 * Implements the folder node of a scanned tree: its child list, its total and the walks over what
 * lies below it. Folders are made in an arena and filled through addChild or adoptChildren;
 * recomputeTotals has to run before sorting, because the order depends on the children's totals. A
 * package is a leaf without child nodes, whose total is nAddSize() alone. Later edits carry size
 * differences up the parent chain with increaseTotalSize instead of walking the tree again.
 */
#include "scan/FolderSystemItem.h"

#include "runtime/PathBytes.h"

#include <QtGlobal>
#include <algorithm>
#include <limits>

#include "scan/ItemArena.h"
#include "scan/ItemTree.h"
#include "scan/NameOrder.h"

namespace {

bool isTrashName(std::string_view name) {
  if (name == ".Trash" || name == ".Trashes") return true;
  // The per-user trash at the top of a mounted volume: ".Trash-<uid>".
  constexpr std::string_view prefix = ".Trash-";
  // At least one character must follow the prefix; otherwise all_of, which is true for an empty
  // range, would accept a bare ".Trash-". So ".Trash-1000" passes and ".Trash-10a" does not.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isPseudoTail(const FileSystemItem* item) {
  return item->isUnscanned() || item->isInaccessible() || item->isPurgeable();
}

}  // namespace

// The base class gets size 0, as a folder's size is kept in total_.
FolderSystemItem::FolderSystemItem(std::string_view name, FolderSystemItem* parent, int64_t size, bool package,
                                   uint8_t timeCode, bool hidden, bool cloud)
    : FileSystemItem(name, parent, 0, timeCode, hidden, cloud), total_(size) {
  if (package) SetitsLeafPackage();
}

ItemTree* FolderSystemItem::tree() const { return ItemArena::treeOf(this); }

// Registers the folder with the main arena once its child list owns heap memory, so that the list
// is released with the arena. The mark prevents a second registration, so this may be called after
// every change to the list.
void FolderSystemItem::noteChildrenStorage() {
  if (!children_.ownsHeap() || hasMark(kDestroyedWithTreeMark)) return;
  setMark(kDestroyedWithTreeMark, true);
  tree()->mainArena().destroyWithArena(this);
}

FolderSystemItem* FolderSystemItem::initWithPathSize(ItemArena& arena, std::string_view name,
                                                     FolderSystemItem* parent, int64_t size, uint8_t timeCode,
                                                     bool hidden, bool cloud) {
  auto* folder = initWithPathSizeNoParent(arena, name, parent, size, timeCode, hidden, cloud);
  if (parent) parent->addChild(folder);
  return folder;
}

// The folder knows its parent, but the parent does not list it until addChild or adoptChildren is
// called.
FolderSystemItem* FolderSystemItem::initWithPathSizeNoParent(ItemArena& arena, std::string_view name,
                                                             FolderSystemItem* parent, int64_t size,
                                                             uint8_t timeCode, bool hidden, bool cloud) {
  return arena.make<FolderSystemItem>(name, parent, size, false, timeCode, hidden, cloud);
}

FolderSystemItem* FolderSystemItem::initWithPathSize(ItemArena& arena, std::string_view name,
                                                     FolderSystemItem* parent, int64_t size, bool package,
                                                     uint8_t timeCode, bool hidden, bool cloud) {
  auto* folder = initWithPathSizeNoParent(arena, name, parent, size, package, timeCode, hidden, cloud);
  if (parent) parent->addChild(folder);
  return folder;
}

FolderSystemItem* FolderSystemItem::initWithPathSizeNoParent(ItemArena& arena, std::string_view name,
                                                             FolderSystemItem* parent, int64_t size, bool package,
                                                             uint8_t timeCode, bool hidden, bool cloud) {
  auto* folder = arena.make<FolderSystemItem>(name, parent, size, false, timeCode, hidden, cloud);
  // The name may be a whole path, so only its last component is tested: "/media/disk/.Trash-1000"
  // counts as trash when the folder is hidden.
  if (hidden && isTrashName(PathBytes::lastComponent(name))) folder->setTrashFlag(true);
  if (package) folder->SetitsLeafPackage();
  return folder;
}

// Takes over a ready child list. The new folder is not added to the list of `parent`, and for a
// package `children` is left with the caller.
FolderSystemItem* FolderSystemItem::initWithPathSize(ItemArena& arena, std::string_view name,
                                                     FolderSystemItem* parent, int64_t size, bool package,
                                                     ChildList&& children, uint8_t timeCode, bool hidden,
                                                     bool cloud) {
  auto* folder = arena.make<FolderSystemItem>(name, parent, size, false, timeCode, hidden, cloud);
  if (package) {
    folder->SetitsLeafPackage();
  } else {
    folder->children_ = std::move(children);
    // The children still point at their former parent, and the upward walks follow that pointer.
    for (FileSystemItem* child : folder->children_) child->setParent(folder);
    folder->noteChildrenStorage();
  }
  return folder;
}

// Drops the child nodes before setting the mark; from then on addChild and adoptChildren ignore
// what they are given.
void FolderSystemItem::SetitsLeafPackage() {
  children_.clear();
  setMark(kPackageMark, true);
}

int FolderSystemItem::numberOfChildren() const { return isPack() ? 0 : static_cast<int>(children_.size()); }

// Gives null for a package and for an index outside the list.
FileSystemItem* FolderSystemItem::childAtIndex(int index) const {
  if (isPack() || index < 0 || static_cast<uint32_t>(index) >= children_.size()) return nullptr;
  return children_[static_cast<uint32_t>(index)];
}

// The nodes taken keep their parent pointer and this folder keeps its total; the caller has to put
// both right.
ChildList FolderSystemItem::takeChildren() { return std::move(children_); }

bool FolderSystemItem::containsObject(const FileSystemItem* item) const {
  return std::find(children_.begin(), children_.end(), item) != children_.end();
}

// Changes this folder alone. The next recomputeTotals replaces the sum with the children's total
// plus nAddSize().
void FolderSystemItem::addFileSize(int64_t size) { total_ += size; }

void FolderSystemItem::addFileSizeForAll(int64_t size) {
  if (!isPack()) {
    qWarning("ERROR! called function not for package");
    return;
  }
  addOwnSize(size);
}

int64_t FolderSystemItem::leafTotal() {
  // Only packages are leaves: their total is everything inside them.
  total_ = nAddSize();
  return total_;
}

// With children adding up to 70 and nAddSize() of 5, the total is 75. A cut folder overrides this
// to return a scaled value while the full one stays stored.
int64_t FolderSystemItem::folderTotal(int64_t childrenSum) {
  total_ = childrenSum + nAddSize();
  return total_;
}

int64_t FolderSystemItem::calctotalsize() { return recomputeTotals(nullptr, 0); }

int64_t FolderSystemItem::calcTotalSizeWithMaxSizes(int64_t* maxSizes, int level) {
  return recomputeTotals(maxSizes, level);
}

int64_t FolderSystemItem::recomputeTotals(int64_t* maxSizes, int level) {
  // Keeps the largest size per level and ignores levels outside the array. Existing values take
  // part in the maximum, so the caller must initialise maxSizes.
  auto record = [maxSizes](int at, int64_t size) {
    if (maxSizes && at >= 0 && at < kLevelCount) maxSizes[at] = std::max(maxSizes[at], size);
  };
  if (!descendsForTotals()) {
    int64_t total = leafTotal();
    record(level, total);
    return total;
  }
  // Iterative, so that trees deeper than the thread's stack recompute too.
  struct Frame {
    FolderSystemItem* folder;
    uint32_t next;
    int64_t sum;
  };
  std::vector<Frame> stack{{this, 0, 0}};
  int64_t result = 0;
  while (!stack.empty()) {
    // The folder at the bottom of the stack is at `level`; its direct leaves are recorded one
    // deeper.
    const int depth = level + static_cast<int>(stack.size()) - 1;
    Frame& top = stack.back();
    if (top.next < top.folder->children_.size()) {
      // `next` moves on before the push, so the walk resumes at the following child. The push may
      // move the frames, which makes `top` unusable afterwards; hence the immediate continue.
      FileSystemItem* child = top.folder->children_[top.next++];
      if (child->descendsForTotals()) {
        stack.push_back({static_cast<FolderSystemItem*>(child), 0, 0});
        continue;
      }
      int64_t total = child->leafTotal();
      record(depth + 1, total);
      top.sum += total;
      continue;
    }
    int64_t total = top.folder->folderTotal(top.sum);
    // What is recorded is the stored size, whereas the parent adds the value returned by
    // folderTotal; for a cut folder the two differ.
    record(depth, top.folder->storedSize());
    stack.pop_back();
    if (stack.empty()) {
      result = total;
    } else {
      stack.back().sum += total;
    }
  }
  return result;
}

int FolderSystemItem::getChildDepth() const { return childDepthUpTo(std::numeric_limits<int>::max()); }

// Counts the levels below this folder, but no further than `limit`: 0 when it is empty, 1 when it
// holds only files, 2 when one of its folders holds a file.
int FolderSystemItem::childDepthUpTo(int limit) const {
  if (isPack() || limit <= 0) return 0;
  struct Frame {
    const FolderSystemItem* folder;
    uint32_t next;
    int deepest;
  };
  std::vector<Frame> stack{{this, 0, 0}};
  int result = 0;
  while (!stack.empty()) {
    Frame& top = stack.back();
    // Once the top folder has children, the depth is at least the stack's
    // height.
    if (!top.folder->children_.empty() && stack.size() >= static_cast<size_t>(limit)) return limit;
    if (top.next < top.folder->children_.size()) {
      const FileSystemItem* child = top.folder->children_[top.next++];
      if (child->isDir() && !child->isPack()) stack.push_back({static_cast<const FolderSystemItem*>(child), 0, 0});
      continue;
    }
    // Files, packages and empty folders add no depth of their own; a folder that has any children
    // counts one level for them.
    int depth = top.deepest + (top.folder->children_.empty() ? 0 : 1);
    stack.pop_back();
    if (stack.empty()) {
      result = depth;
    } else {
      stack.back().deepest = std::max(stack.back().deepest, depth);
    }
  }
  return result;
}

// Orders larger items first and equal sizes by name, with inaccessible and unscanned items at the
// end. Two such items count as equal, since neither comes before the other, which std::stable_sort
// needs for a consistent order.
bool FolderSystemItem::comesBefore(const FileSystemItem* a, const FileSystemItem* b) {
  const bool aLast = a->isInaccessible() || a->isUnscanned();
  const bool bLast = b->isInaccessible() || b->isUnscanned();
  if (aLast) return false;
  if (bLast) return true;
  const int64_t sizeA = a->gettotalsize();
  const int64_t sizeB = b->gettotalsize();
  if (sizeA != sizeB) return sizeA > sizeB;
  return NameOrder::compare(a->relativePathBytes(), b->relativePathBytes()) < 0;
}

void FolderSystemItem::sortChildrenBySize() {
  // The order in which folders are visited does not matter, because sorting one changes no total
  // that another compares.
  std::vector<FolderSystemItem*> pending{this};
  while (!pending.empty()) {
    FolderSystemItem* folder = pending.back();
    pending.pop_back();
    if (!folder->children_.exists()) continue;
    folder->sortOwnChildrenBySize();
    for (FileSystemItem* child : folder->children_) {
      if (child->isDir() && !child->isPack()) pending.push_back(static_cast<FolderSystemItem*>(child));
    }
  }
}

void FolderSystemItem::sortOwnChildrenBySize() {
  if (!children_.exists()) return;
  // The stable sort leaves the inaccessible and unscanned items in the order in which they were
  // added.
  std::stable_sort(children_.begin(), children_.end(), comesBefore);
  children_.shrinkToFit();
  setSorted(true);
}

void FolderSystemItem::resortOwnChildren() {
  // A folder that was never sorted keeps its order of insertion.
  if (!isSorted() || !children_.exists()) return;
  // Most folders keep their order; checking costs no allocation.
  if (std::is_sorted(children_.begin(), children_.end(), comesBefore)) return;
  std::stable_sort(children_.begin(), children_.end(), comesBefore);
}

// Expects a list already sorted by size. Into 50, 30, 10 a new 30 goes to index 2 when its name
// sorts after the existing 30, and to index 1 when it sorts before. Totals are not changed.
void FolderSystemItem::insertChildSorting(FileSystemItem* item) {
  const int64_t size = item->gettotalsize();
  uint32_t index = 0;
  for (; index < children_.size(); ++index) {
    const FileSystemItem* child = children_[index];
    const int64_t childSize = child->gettotalsize();
    if (childSize < size) break;
    if (childSize == size && NameOrder::compare(child->relativePathBytes(), item->relativePathBytes()) > 0) break;
  }
  children_.insert(index, item);
  noteChildrenStorage();
}

int64_t FolderSystemItem::specialItemsSize(int* count) const {
  if (!children_.exists()) return 0;
  int64_t sum = 0;
  *count = static_cast<int>(children_.size());
  // Walks back from the end and stops at the first ordinary item, so `count` becomes the number of
  // children before the special tail: of 10 children with 2 special ones last, it is 8.
  for (uint32_t index = children_.size(); index > 0; --index) {
    const FileSystemItem* child = children_[index - 1];
    if (!isPseudoTail(child)) break;
    sum += child->gettotalsize();
    *count = static_cast<int>(index - 1);
  }
  return sum;
}

void FolderSystemItem::fillBiggestFilesArray(std::vector<FileSystemItem*>& list) {
  // Depth first in children order, as a recursive walk would go.
  std::vector<std::pair<FolderSystemItem*, uint32_t>> stack{{this, 0}};
  while (!stack.empty()) {
    // Both names refer into the stack, so next++ saves the position; neither may be used after
    // emplace_back.
    auto& [folder, next] = stack.back();
    if (next >= folder->children_.size()) {
      stack.pop_back();
      continue;
    }
    FileSystemItem* child = folder->children_[next++];
    if (child->isHidden()) continue;
    if (child->isDir() && !child->isPack() && child->isCutItem()) {
      child->fillBiggestFilesArray(list);  // a cut folder has its own rule
    } else if (child->isDir() && !child->isPack()) {
      stack.emplace_back(static_cast<FolderSystemItem*>(child), 0);
    } else {
      child->insert2BiggestFilesArray(list);
    }
  }
}

// Neither sets the item's parent nor changes a total; the caller sees to both.
void FolderSystemItem::addChild(FileSystemItem* item) {
  if (isPack()) return;
  children_.push_back(item);
  noteChildrenStorage();
}

void FolderSystemItem::adoptChildren(FileSystemItem** items, uint32_t count) {
  if (isPack() || count == 0) return;
  if (!children_.exists()) {
    // An empty list borrows the caller's array instead of copying the pointers, so there is no
    // heap storage to register.
    children_.borrow(items, count);
    return;
  }
  for (uint32_t index = 0; index < count; ++index) children_.push_back(items[index]);
  noteChildrenStorage();
}

void FolderSystemItem::removeChild(const FileSystemItem* item) {
  // Goes backwards so that an erase does not shift entries still to be checked; each occurrence is
  // removed.
  for (uint32_t index = children_.size(); index > 0; --index) {
    if (children_[index - 1] == item) children_.erase(index - 1);
  }
}

// The new item takes the exact position of the old one, without sorting or any change to totals.
void FolderSystemItem::replaceChild(const FileSystemItem* oldItem, FileSystemItem* newItem) {
  for (uint32_t index = 0; index < children_.size(); ++index) {
    if (children_[index] == oldItem) {
      children_.set(index, newItem);
      return;
    }
  }
}

// Adds to this folder and every ancestor up to the root; a negative size takes away.
void FolderSystemItem::increaseTotalSize(int64_t size) {
  for (FolderSystemItem* folder = this; folder; folder = folder->getParent()) folder->total_ += size;
}

void FolderSystemItem::decreaseTotalSize(int64_t size) { increaseTotalSize(-size); }

void FolderSystemItem::removeChildAndRecalc(FileSystemItem* item) {
  // Size and unread state are read while the item is still a child. For a cut item the size is the
  // scaled one, the part its parent still counts.
  decreaseTotalSize(item->gettotalsize());
  const bool leftOutUnread = item->leavesOutUnread();
  removeChild(item);
  // Has to follow removeChild, or the item would still be found among the children and keep the
  // mark set.
  if (leftOutUnread) recheckUnreadFolders();
}

void FolderSystemItem::recheckUnreadFolders() {
  for (FolderSystemItem* folder = this; folder; folder = folder->getParent()) {
    const auto& children = folder->childrenArray();
    const bool holds = std::any_of(children.begin(), children.end(),
                                   [](const FileSystemItem* child) { return child->leavesOutUnread(); });
    // A folder whose mark is already right looks the same to its parent as before, so the
    // ancestors need no check.
    if (holds == folder->holdsUnreadFolder()) return;
    folder->setHoldsUnreadFolder(holds);
  }
}

int FolderSystemItem::unreadFoldersBelow() const {
  // Only folders marked as leaving something out lead to one that could not
  // be opened: the rest of the tree is not walked.
  int count = 0;
  for (const FileSystemItem* child : childrenArray()) {
    if (!child->isDir() || !child->leavesOutUnread()) continue;
    // A denied folder is counted and its own children are still visited; the folder the call
    // starts from is not counted.
    if (child->accessDenied()) ++count;
    count += static_cast<const FolderSystemItem*>(child)->unreadFoldersBelow();
  }
  return count;
}

// The date getters below all go through the tree here; a date the file system does not know is a
// null QDateTime.
const FileSystemItemAttributes& FolderSystemItem::attributes() const { return tree()->attributesOf(this); }

QDateTime FolderSystemItem::getModificationDate() const { return attributes().fileModificationDate(); }
QDateTime FolderSystemItem::getCreationDate() const { return attributes().fileCreationDate(); }
QDateTime FolderSystemItem::getLastAcccessDate() const { return attributes().lastAccessDate(); }
