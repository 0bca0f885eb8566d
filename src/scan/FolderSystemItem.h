#pragma once

#include <QDateTime>

#include "scan/ChildList.h"
#include "scan/FileSystemItem.h"

class FileSystemItemAttributes;

// A folder or a package. A package is a leaf: the files and folders inside
// it are not nodes, their sizes are summed into `nAddSize`. A folder's total
// is its children's totals plus `nAddSize`, the bytes it holds outside its
// child nodes (its own blocks; for a package, also everything inside it),
// kept in the node's own size.
//
// Every change of a tree runs on the main thread, so a folder's total needs
// no lock of its own. A folder whose children stay in the array a scan
// handed it owns nothing and is dropped with its arena; one whose list moved
// to the heap is destroyed with the tree.
class FolderSystemItem : public FileSystemItem {
 public:
  FolderSystemItem(std::string_view name, FolderSystemItem* parent, int64_t size, bool package, uint8_t timeCode,
                   bool hidden, bool cloud);

  static FolderSystemItem* initWithPathSize(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                            int64_t size, uint8_t timeCode, bool hidden, bool cloud);
  static FolderSystemItem* initWithPathSizeNoParent(ItemArena& arena, std::string_view name,
                                                    FolderSystemItem* parent, int64_t size, uint8_t timeCode,
                                                    bool hidden, bool cloud);
  static FolderSystemItem* initWithPathSize(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                            int64_t size, bool package, uint8_t timeCode, bool hidden, bool cloud);
  static FolderSystemItem* initWithPathSizeNoParent(ItemArena& arena, std::string_view name,
                                                    FolderSystemItem* parent, int64_t size, bool package,
                                                    uint8_t timeCode, bool hidden, bool cloud);
  // Takes over `children` (re-parenting each) unless it becomes a package.
  static FolderSystemItem* initWithPathSize(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                            int64_t size, bool package, ChildList&& children, uint8_t timeCode,
                                            bool hidden, bool cloud);

  ItemTree* tree() const;

  bool isDir() const override { return true; }
  bool isPack() const override { return hasMark(kPackageMark); }
  bool isScanned() const override { return true; }
  void SetitsLeafPackage();

  int numberOfChildren() const override;
  FileSystemItem* childAtIndex(int index) const override;
  const ChildList& childrenArray() const { return children_; }
  ChildList takeChildren();
  bool containsObject(const FileSystemItem* item) const;

  int64_t nAddSize() const { return ownSize(); }
  // Bytes this folder holds itself, outside its child nodes (a folder's own
  // blocks); they count in its total from the next recomputation on.
  void addOwnSize(int64_t bytes) { setOwnSize(ownSize() + bytes); }
  void addFileSize(int64_t size) override;
  void addFileSizeForAll(int64_t size) override;
  // Adds to this folder's own total only (the scan's attach keeps the
  // ancestors itself).
  void growTotal(int64_t delta) { total_ += delta; }

  int64_t gettotalsize() const override { return total_; }
  int64_t storedSize() const final { return total_; }

  int64_t calctotalsize() override;
  int64_t calcTotalSizeWithMaxSizes(int64_t* maxSizes, int level) override;
  bool descendsForTotals() const override { return !isPack(); }
  int64_t leafTotal() override;
  // Stores the recomputed sum of the children and answers what it adds to
  // the parent.
  virtual int64_t folderTotal(int64_t childrenSum);

  int getChildDepth() const override;
  // getChildDepth(), but no more than `limit`: the walk ends at the first
  // branch that deep, so a large tree costs only the way down to it.
  int childDepthUpTo(int limit) const;

  // Children order: largest first, pseudo-entries of unscanned and
  // inaccessible space last, equal sizes by name with numbers compared by
  // value.
  void sortChildrenBySize();
  // Sorts this folder's own children (not their contents) and trims their
  // array; the children's totals must be final.
  void sortOwnChildrenBySize();
  // Puts this folder's own children back in size order (not their
  // contents), when it was sorted: sizes changed after an edit.
  void resortOwnChildren();
  void insertChildSorting(FileSystemItem* item);
  static bool comesBefore(const FileSystemItem* a, const FileSystemItem* b);
  int64_t specialItemsSize(int* count) const;

  void fillBiggestFilesArray(std::vector<FileSystemItem*>& list) override;

  virtual void addChild(FileSystemItem* item);
  // Adds `count` children at once; a folder that had none borrows `items`,
  // which must live as long as the tree.
  void adoptChildren(FileSystemItem** items, uint32_t count);
  void removeChild(const FileSystemItem* item);
  void replaceChild(const FileSystemItem* oldItem, FileSystemItem* newItem);
  void increaseTotalSize(int64_t size);
  void decreaseTotalSize(int64_t size);
  virtual void removeChildAndRecalc(FileSystemItem* item);
  // After a child that left out what could not be read went: this folder
  // and those above it hold such a folder only while one is left below.
  void recheckUnreadFolders();
  // The folders below this one that could not be opened.
  int unreadFoldersBelow() const;

  const FileSystemItemAttributes& attributes() const;
  QDateTime getModificationDate() const;
  QDateTime getCreationDate() const;
  QDateTime getLastAcccessDate() const;

 protected:
  int64_t recomputeTotals(int64_t* maxSizes, int level);

 private:
  // After any change that may have moved the children to the heap.
  void noteChildrenStorage();

  ChildList children_;
  int64_t total_;
};
