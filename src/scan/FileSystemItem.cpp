/*
 * Implements the compact file node: name, flags and marks sit in arena memory just before the
 * object, and a size or inode number that does not fit the packed fields goes to the arena's wide
 * fields. A node therefore has to be made by an arena. Paths, levels and inherited flags are not
 * stored but found by following parent_ up to the root, so moving a node changes them without
 * further work.
 */
#include "scan/FileSystemItem.h"

#include "runtime/PathBytes.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <new>

#include "scan/FolderSystemItem.h"
#include "scan/ItemArena.h"
#include "scan/ItemTree.h"

FileSystemItem::FileSystemItem(std::string_view name, FolderSystemItem* parent, int64_t size, uint8_t timeCode,
                               bool hidden, bool cloud)
    : parent_(parent) {
  // Indexes of upper halves share four bits with kWideInode (15), so the highest index must stay
  // below it.
  static_assert(WideNodeFields::kUpperHalves < kWideInode);
  static_assert(sizeof(void*) != 8 || sizeof(FileSystemItem) == 24, "a file node takes 24 bytes");
  static_assert(sizeof(Header) == ItemArena::kHeaderBytes);
  // The arena placed the name right before the room for its length and the
  // header.
  char* const node = reinterpret_cast<char*>(this);
  Q_ASSERT(name.data() + name.size() == node - roomBeforeNode(name.size()));
  const bool longName = name.size() >= kLongNameLength;
  // A length byte of 255 sends readers to these two bytes, so a name of exactly 255 bytes needs
  // them too. The address may be unaligned, hence memcpy.
  if (longName) {
    const auto length = static_cast<uint16_t>(name.size());
    std::memcpy(node - sizeof(Header) - sizeof length, &length, sizeof length);
  }
  // Must come before the setters below, which read and change these bytes. The mask keeps a large
  // time code out of the flag bits: 0x12 is stored as 2.
  new (&header()) Header{static_cast<uint8_t>(longName ? kLongNameLength : name.size()),
                         static_cast<uint8_t>(timeCode & kTimeCodeMask), 0};
  setHiddenFlag(hidden);
  setIsCloudStored(cloud);
  setOwnSize(size);
}

FileSystemItem* FileSystemItem::initWithPathSize(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                                 int64_t size, uint8_t timeCode, bool hidden, bool cloud) {
  FileSystemItem* item = initWithPathSizeNoParent(arena, name, parent, size, timeCode, hidden, cloud);
  if (parent) parent->addChild(item);
  return item;
}

FileSystemItem* FileSystemItem::initWithPathSizeNoParent(ItemArena& arena, std::string_view name,
                                                         FolderSystemItem* parent, int64_t size, uint8_t timeCode,
                                                         bool hidden, bool cloud) {
  return arena.make<FileSystemItem>(name, parent, size, timeCode, hidden, cloud);
}

std::optional<FileIdentity> FileSystemItem::scannedIdentity() const {
  const ItemTree* tree = owningTree();
  if (!tree || !tree->scannedDevice()) return std::nullopt;
  const uint32_t upper = packed_ >> kBlockBits;
  uint64_t inode = inodeLow_;
  if (upper == kWideInode) {
    // The wide fields hold the whole number, so it replaces the lower half instead of being joined
    // to it.
    inode = ItemArena::arenaOf(this)->wideFields().inode(this);
  } else if (upper != 0) {
    // An upper half of 2 with a lower half of 5 gives 8589934597.
    inode |= uint64_t{ItemArena::arenaOf(this)->wideFields().upperHalf(upper)} << 32;
  }
  if (inode == 0) return std::nullopt;
  return FileIdentity{*tree->scannedDevice(), static_cast<ino_t>(inode)};
}

void FileSystemItem::setScannedInode(ino_t inode) {
  const auto wide = static_cast<uint64_t>(inode);
  const auto upperHalf = static_cast<uint32_t>(wide >> 32);
  uint32_t upper = 0;
  if (upperHalf != 0) {
    WideNodeFields& fields = ItemArena::arenaOf(this)->wideFields();
    // An answer of 0 means the list gave no index, so the whole number is stored for this node
    // instead.
    upper = fields.indexOfUpperHalf(upperHalf);
    if (upper == 0) {
      fields.setInode(this, wide);
      upper = kWideInode;
    }
  }
  inodeLow_ = static_cast<uint32_t>(wide);
  packed_ = (packed_ & kBlocksMask) | (upper << kBlockBits);
}

void FileSystemItem::setOwnSize(int64_t bytes) {
  const uint32_t upper = packed_ & ~kBlocksMask;
  const bool wasWide = (packed_ & kBlocksMask) == kWideSize;
  // The packed form takes whole blocks below the kWideSize marker: 4096 bytes become 8, while 1000
  // bytes or a negative size go to the wide fields.
  if (bytes >= 0 && bytes % kBlockBytes == 0 && bytes / kBlockBytes < kWideSize) {
    // Drops the old wide entry, which the node no longer refers to once the marker is gone.
    if (wasWide) ItemArena::arenaOf(this)->wideFields().forgetSize(this);
    packed_ = upper | static_cast<uint32_t>(bytes / kBlockBytes);
    return;
  }
  ItemArena::arenaOf(this)->wideFields().setSize(this, bytes);
  packed_ = upper | kWideSize;
}

int64_t FileSystemItem::wideSize() const { return ItemArena::arenaOf(this)->wideFields().size(this); }

bool FileSystemItem::isTopCollected() const {
  // The walk starts at the node itself, so its own flag counts as well as those above it.
  for (const FileSystemItem* node = this; node; node = node->parent_) {
    if (node->isCollected()) return true;
  }
  return false;
}

bool FileSystemItem::isTopHiddenFlag() const {
  for (const FileSystemItem* node = this; node; node = node->parent_) {
    if (node->isHiddenFlag()) return true;
  }
  return false;
}

bool FileSystemItem::isTopTrashFlag() const {
  for (const FileSystemItem* node = this; node; node = node->parent_) {
    if (node->isTrashFlag()) return true;
  }
  return false;
}

// Starts at the parent, so the node's own flag does not count; a root answers false.
bool FileSystemItem::isParentCollected() const { return parent_ && parent_->isTopCollected(); }

void FileSystemItem::markUnreadInAncestors() {
  // Reads the node's own marks and its parent link, so both must be set before the call.
  if (!leavesOutUnread()) return;
  // A marked folder's own ancestors are marked already.
  for (FolderSystemItem* node = parent_; node && !node->holdsUnreadFolder(); node = node->parent_) {
    node->setHoldsUnreadFolder(true);
  }
}

// The node itself does not count, but a folder at any height above it does.
bool FileSystemItem::isMyParent(const FolderSystemItem* folder) const {
  for (const FolderSystemItem* node = parent_; node; node = node->parent_) {
    if (node == folder) return true;
  }
  return false;
}

const FileSystemItem* FileSystemItem::getTopParent() const {
  const FileSystemItem* node = this;
  while (node->parent_) node = node->parent_;
  return node;
}

FileSystemItem* FileSystemItem::getTopParent() {
  FileSystemItem* node = this;
  while (node->parent_) node = node->parent_;
  return node;
}

ItemTree* FileSystemItem::owningTree() const { return ItemArena::treeOf(this); }

QByteArray FileSystemItem::fullPath() const {
  // Items seldom sit more than a few dozen folders deep: their chain stays on
  // the stack, and building a path allocates only the path.
  constexpr size_t kOnStack = 64;
  const FileSystemItem* onStack[kOnStack];
  std::vector<const FileSystemItem*> deep;
  size_t depth = 0;
  size_t length = 0;
  for (const FileSystemItem* node = this; node; node = node->parent_, ++depth) {
    // At the 65th node the first 64 are copied over, so deep holds the whole chain and not just
    // its tail.
    if (depth == kOnStack) deep.assign(onStack, onStack + kOnStack);
    if (depth < kOnStack) {
      onStack[depth] = node;
    } else {
      deep.push_back(node);
    }
    length += node->relativePathBytes().size() + 1;
  }
  const FileSystemItem* const* chain = depth > kOnStack ? deep.data() : onStack;
  QByteArray path;
  path.reserve(static_cast<qsizetype>(length));
  for (size_t at = depth; at-- > 0;) {
    // No slash goes before the root's name or after a part that already ends in one: "/" and "usr"
    // give "/usr".
    if (at + 1 != depth && !path.endsWith('/')) path.append('/');
    const std::string_view name = chain[at]->relativePathBytes();
    path.append(name.data(), static_cast<qsizetype>(name.size()));
  }
  return path;
}

QByteArray FileSystemItem::name() const {
  // A root's stored name may be a whole path, so its last component is taken: "/mnt/data" gives
  // "data".
  if (parent_) return relativePath();
  const std::string_view last = PathBytes::lastComponent(relativePathBytes());
  return QByteArray(last.data(), static_cast<qsizetype>(last.size()));
}

void FileSystemItem::updatePath(std::string_view bytes) {
  ItemTree* tree = owningTree();
  if (!tree) return;
  // An overlong name leaves the node as it was, and the caller gets no answer about it.
  if (bytes.size() > ItemArena::kLongestName) return;
  // The old name stays as it is: views may still hold it.
  tree->setRenamedName(this, tree->mainArena().copyName(bytes));
  // Set after the table entry exists, because relativePathBytes turns to the table as soon as this
  // mark is on.
  setMark(kRenamedMark, true);
}

std::string_view FileSystemItem::renamedNameBytes() const { return owningTree()->renamedName(this); }

// A negative stored size adds 0 to a total, though gettotalsize still answers it unchanged.
int64_t FileSystemItem::leafTotal() { return std::max<int64_t>(ownSize(), 0); }

int64_t FileSystemItem::calctotalsize() { return leafTotal(); }

int64_t FileSystemItem::calcTotalSizeWithMaxSizes(int64_t* maxSizes, int level) {
  int64_t total = leafTotal();
  // A null array or a level outside 0 to 13 skips the maximum; the total is returned either way.
  if (maxSizes && level >= 0 && level < kLevelCount) maxSizes[level] = std::max(maxSizes[level], total);
  return total;
}

void FileSystemItem::addFileSizeForAll(int64_t size) {
  // For a plain file this call does nothing, so its stored size stays and just the folders above
  // receive the change.
  addFileSize(size);
  for (FolderSystemItem* node = parent_; node; node = node->parent_) node->addFileSize(size);
}

// A direct child answers 1, a grandchild 2. If the folder is not above the node, the answer is the
// node's level minus 1000: three levels below the root gives -997. Callers can tell the cases
// apart by the sign at ordinary depths.
int FileSystemItem::calcLevelsToParent(const FolderSystemItem* folder) const {
  int levels = 0;
  for (const FileSystemItem* node = this; node; node = node->parent_) {
    if (!node->parent_) return levels - 1000;
    ++levels;
    if (node->parent_ == folder) return levels;
  }
  return levels - 1000;
}

int FileSystemItem::getLevel() const {
  int level = 0;
  for (const FileSystemItem* node = parent_; node; node = node->parent_) ++level;
  return level;
}

bool FileSystemItem::insert2BiggestFilesArray(std::vector<FileSystemItem*>& list) {
  if (list.empty()) {
    list.push_back(this);
    return true;
  }
  // Searches from the small end and stops at an equal size, so earlier items keep their place: a
  // new 5 enters 9, 5, 2 at index 2.
  const int64_t size = gettotalsize();
  size_t index = list.size();
  while (index > 0 && list[index - 1]->gettotalsize() < size) --index;
  if (index >= kBiggestFilesLimit) return false;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
  // A full list briefly holds 101 items, then loses its smallest.
  if (list.size() > kBiggestFilesLimit) list.pop_back();
  return true;
}

// For an item that may be listed already and has grown: it moves up past smaller ones instead of
// being entered twice. A size that shrank does not move it down. A listed item answers false at
// the front and true elsewhere, even if it did not move.
bool FileSystemItem::insert2BiggestFilesArrayWithCheck_Added(std::vector<FileSystemItem*>& list) {
  auto found = std::find(list.begin(), list.end(), this);
  if (found == list.end()) return insert2BiggestFilesArray(list);
  size_t index = static_cast<size_t>(found - list.begin());
  if (index == 0) return false;
  const int64_t size = gettotalsize();
  while (index > 0 && list[index - 1]->gettotalsize() < size) {
    std::swap(list[index - 1], list[index]);
    --index;
  }
  return true;
}
