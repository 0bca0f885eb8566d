#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "files/FileIdentity.h"

class FolderSystemItem;
class ItemArena;
class ItemTree;

// A node of the scanned tree: a file, and the base of every other node kind.
// Nodes live in the arena of their tree; names are the raw bytes the file
// system gave, never decoded here. Every change of a node that is part of a
// tree happens on the main thread.
class FileSystemItem {
 public:
  // Plain file nodes own nothing and are dropped with their arena unrun.
  static constexpr bool kTriviallyDroppable = true;
  static constexpr int kLevelCount = 14;
  static constexpr size_t kBiggestFilesLimit = 100;

  enum FlagBit : uint8_t {
    kTimeCodeMask = 0x0f,
    kCollected = 16,
    kHidden = 32,
    kTrash = 64,
    kSorted = 128
  };

  FileSystemItem(std::string_view name, FolderSystemItem* parent, int64_t size, uint8_t timeCode, bool hidden,
                 bool cloud);
  virtual ~FileSystemItem() = default;
  FileSystemItem(const FileSystemItem&) = delete;
  FileSystemItem& operator=(const FileSystemItem&) = delete;

  // Nodes are made by their arena only: `name` is the copy the arena placed
  // right before the node.
  // Creation: the name is copied into the arena; the first form attaches the
  // node to `parent`, the second leaves that to the caller.
  static FileSystemItem* initWithPathSize(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                          int64_t size, uint8_t timeCode, bool hidden, bool cloud);
  static FileSystemItem* initWithPathSizeNoParent(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                                  int64_t size, uint8_t timeCode, bool hidden, bool cloud);

  // A multiply linked file's blocks, which the walk gives it at its end when
  // this is the link it picked (see HardLinkSet); the totals are the caller's.
  void takeLinkedFileBlocks(int64_t bytes) { setOwnSize(bytes); }

  // Flag byte.
  uint8_t getTimeCode() const { return header().flags & kTimeCodeMask; }
  bool isCollected() const { return header().flags & kCollected; }
  bool isHiddenFlag() const { return header().flags & kHidden; }
  bool isTrashFlag() const { return header().flags & kTrash; }
  bool isSorted() const { return header().flags & kSorted; }
  void setCollected(bool on) { setFlag(kCollected, on); }
  void setHiddenFlag(bool on) { setFlag(kHidden, on); }
  void setTrashFlag(bool on) { setFlag(kTrash, on); }
  void setSorted(bool on) { setFlag(kSorted, on); }
  bool isTopCollected() const;
  bool isTopHiddenFlag() const;
  bool isTopTrashFlag() const;
  bool isParentCollected() const;

  // Marks set by the walker.
  bool isCloudStored() const { return header().marks & kCloudMark; }
  void setIsCloudStored(bool on) { setMark(kCloudMark, on); }
  bool accessDenied() const { return header().marks & kDeniedMark; }
  void setAccessDenied(bool on) { setMark(kDeniedMark, on); }
  // The folder was opened but could not be read to its end.
  bool isPartlyRead() const { return header().marks & kPartlyReadMark; }
  void setPartlyRead(bool on) { setMark(kPartlyReadMark, on); }
  // A folder below this one could not be read, wholly or in part.
  bool holdsUnreadFolder() const { return header().marks & kHoldsUnreadMark; }
  void setHoldsUnreadFolder(bool on) { setMark(kHoldsUnreadMark, on); }
  // Whether the size leaves out what the scan could not read here or below.
  bool leavesOutUnread() const { return header().marks & (kDeniedMark | kPartlyReadMark | kHoldsUnreadMark); }
  // Marks every folder above this one as holding it, when it leaves
  // something out.
  void markUnreadInAncestors();
  // A link of a file with several links, listed by its tree's
  // HardLinkedFiles, which sets the mark; it stays once the link has left.
  bool isHardLink() const { return header().marks & kHardLinkMark; }
  void setHardLink(bool on) { setMark(kHardLinkMark, on); }

  // Relations.
  FolderSystemItem* getParent() const { return parent_; }
  void setParent(FolderSystemItem* parent) { parent_ = parent; }
  bool isMyParent(const FolderSystemItem* folder) const;
  const FileSystemItem* getTopParent() const;
  FileSystemItem* getTopParent();
  bool isMe(const FileSystemItem* other) const { return other == this; }
  FileSystemItem* getObject() { return this; }
  // The tree whose arena holds this node.
  ItemTree* owningTree() const;

  // Which file-system object the scan read here: the scanned volume's
  // device (the tree's; a scan never enters another file system) and the
  // inode the walker read. None for a node no scan read (made by hand, or
  // added to the tree after an operation).
  std::optional<FileIdentity> scannedIdentity() const;
  void setScannedInode(ino_t inode);

  // Paths and names, as raw bytes.
  std::string_view relativePathBytes() const { return hasMark(kRenamedMark) ? renamedNameBytes() : placedName(); }
  QByteArray relativePath() const {
    const std::string_view bytes = relativePathBytes();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  QByteArray fullPath() const;
  QByteArray getFullPath() const { return fullPath(); }
  QByteArray path() const { return fullPath(); }
  QByteArray name() const;
  // Replaces the stored name (copied into the tree's main arena).
  void updatePath(std::string_view bytes);

  // Kinds.
  virtual bool isDir() const { return false; }
  virtual bool isPack() const { return false; }
  virtual bool isVol() const { return false; }
  virtual bool isNotScannedVolume() const { return false; }
  virtual bool isNotScannedFolder() const { return false; }
  virtual bool isHidden() const { return false; }
  virtual bool isFileVaultDir() const { return false; }
  // The volume a link folder stands for. No scan makes link folders, so
  // every node answers empty; the views may still ask any node.
  virtual QByteArray getVolumeLinkPath() const { return {}; }
  virtual bool isCutItem() const { return false; }
  virtual bool isUnscanned() const { return false; }
  virtual bool isInaccessible() const { return false; }
  virtual bool isPurgeable() const { return false; }
  virtual bool isScanned() const { return false; }
  virtual QString getDesc() const { return {}; }
  virtual int numberOfChildren() const { return 0; }
  virtual FileSystemItem* childAtIndex(int) const { return nullptr; }
  virtual double getdrawkoef() const { return 1.0; }
  virtual void setdrawkoef(double) {}

  // Sizes in bytes.
  virtual int64_t gettotalsize() const { return ownSize(); }
  virtual int64_t getWholeItemSize() const { return gettotalsize(); }
  virtual int64_t getChildrenCountedSize() const { return gettotalsize(); }
  virtual int64_t getOccSize() const { return gettotalsize(); }
  virtual int64_t getTheSize() const { return gettotalsize(); }
  virtual int64_t calculateTotalSize() const { return gettotalsize(); }
  virtual double getFullRatio() const { return 1.0; }
  virtual bool getUseFreeSector() const { return false; }
  virtual void setUseFreeSector(bool) {}
  virtual bool isMaxSizesValid() const { return false; }
  virtual const int64_t* getMaxSizesByLevels() const { return nullptr; }
  virtual void initSizesByLevels() {}
  virtual int64_t calctotalsize();
  virtual int64_t calctotalsizeex() { return calctotalsize(); }
  virtual int64_t calcTotalSizeWithMaxSizes(int64_t* maxSizes, int level);
  virtual void addFileSize(int64_t) {}
  virtual void addFileSizeForAll(int64_t size);
  // The stored size itself (a folder's total), without any rule.
  virtual int64_t storedSize() const { return ownSize(); }

  // Depth.
  virtual int getChildDepth() const { return 0; }
  int calcChildDepth() const { return getChildDepth(); }
  int calcLevelsToParent(const FolderSystemItem* folder) const;
  int getLevel() const;

  // The biggest-files list: largest first, at most 100 items.
  virtual bool insert2BiggestFilesArray(std::vector<FileSystemItem*>& list);
  bool insert2BiggestFilesArrayWithCheck_Added(std::vector<FileSystemItem*>& list);
  virtual void fillBiggestFilesArray(std::vector<FileSystemItem*>&) {}

  // Totals recomputation, one node at a time (see FolderSystemItem).
  virtual bool descendsForTotals() const { return false; }
  // Recomputes and answers the size this node adds to its parent's total.
  virtual int64_t leafTotal();

 protected:
  enum MarkBit : uint8_t {
    kCloudMark = 1,
    kDeniedMark = 2,
    kPartlyReadMark = 4,
    kPackageMark = 8,
    kRenamedMark = 16,
    kDestroyedWithTreeMark = 32,
    kHoldsUnreadMark = 64,
    kHardLinkMark = 128
  };
  // A file's size, or the bytes a folder holds outside its child nodes.
  int64_t ownSize() const {
    const uint32_t blocks = packed_ & kBlocksMask;
    return blocks != kWideSize ? static_cast<int64_t>(blocks) * kBlockBytes : wideSize();
  }
  void setOwnSize(int64_t bytes);
  void setFlag(uint8_t bit, bool on) { header().flags = on ? (header().flags | bit) : (header().flags & ~bit); }
  void setMark(uint8_t bit, bool on) { header().marks = on ? (header().marks | bit) : (header().marks & ~bit); }
  bool hasMark(uint8_t bit) const { return header().marks & bit; }

 private:
  friend class FolderSystemItem;
  friend class ItemArena;
  // The node's small fields lie right before it, in the room the arena
  // keeps there (ItemArena::kHeaderBytes), so that they fill no padding of
  // the node; the name lies right before them or, once renamed, in the
  // tree's table of renamed nodes. A name of kLongNameLength bytes or more
  // (a root's whole path) keeps its length in two more bytes between name
  // and header.
  struct Header {
    uint8_t nameLength;
    uint8_t flags;
    uint8_t marks;
  };
  static constexpr size_t kLongNameLength = 0xff;
  // The bytes a node keeps right before it for a name of `length` bytes,
  // besides the name itself.
  static constexpr size_t roomBeforeNode(size_t length) {
    return sizeof(Header) + (length >= kLongNameLength ? sizeof(uint16_t) : 0);
  }
  std::string_view placedName() const {
    const char* end = reinterpret_cast<const char*>(this) - sizeof(Header);
    size_t length = header().nameLength;
    if (length == kLongNameLength) {
      end -= sizeof(uint16_t);
      uint16_t longLength;
      std::memcpy(&longLength, end, sizeof longLength);
      length = longLength;
    }
    return {end - length, length};
  }
  std::string_view renamedNameBytes() const;
  Header& header() { return *reinterpret_cast<Header*>(reinterpret_cast<char*>(this) - sizeof(Header)); }
  const Header& header() const {
    return *reinterpret_cast<const Header*>(reinterpret_cast<const char*>(this) - sizeof(Header));
  }

  // The node's own size is kept in 512-byte blocks, the unit allocations
  // are counted in, below kWideSize of them (128 GiB); any other size lies
  // in the arena's wide fields. The four bits above it say where the upper
  // half of the inode number is: nowhere (0, the upper half is 0), in the
  // arena's list of upper halves (1 to 14), or the whole number in the
  // arena's wide fields (kWideInode). Files take 24 bytes this way.
  static constexpr int64_t kBlockBytes = 512;
  static constexpr int kBlockBits = 28;
  static constexpr uint32_t kBlocksMask = (uint32_t{1} << kBlockBits) - 1;
  static constexpr uint32_t kWideSize = kBlocksMask;
  static constexpr uint32_t kWideInode = 0xf;
  int64_t wideSize() const;

  FolderSystemItem* parent_;
  uint32_t inodeLow_ = 0;  // the lower half; a whole number of 0 is none read
  uint32_t packed_ = 0;
};
