#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "scan/CopiedFileItem.h"
#include "scan/FileSystemItemAttributes.h"
#include "scan/ItemRef.h"
#include "scan/MadeOnDisk.h"
#include "scan/VolumeFolderProtocol.h"

// A row of the sidebar (a mounted volume, a favourite or a recent folder):
// what the row shows before any scan, its scanning state, and the tree of its
// last scan, which it owns. Records are shared, never copied: the sidebar,
// the lists and the scan model hold the same object, so a refresh in place
// keeps the selection and the tree. Used on the main thread; the dates and
// the scanned tree may also be read from other threads.
class TopLevelItem : public VolumeFolderProtocol {
 public:
  enum ScanningState : int {
    notScanned = 0,
    scanning = 1,
    scanStopped = 2,
    scanFinished = 3
  };

  // `path` is the raw bytes of an absolute path; the dates are read from it.
  TopLevelItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes);
  // The same with the dates read beforehand: nothing is read from the path.
  TopLevelItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes,
               const FileSystemItemAttributes& dates);
  ~TopLevelItem() override = default;
  TopLevelItem(const TopLevelItem&) = delete;
  TopLevelItem& operator=(const TopLevelItem&) = delete;

  // Reads the path's modification, access and creation dates again.
  void initDates();
  void setDates(const FileSystemItemAttributes& dates);

  const QString& getName() const { return pname_; }
  QString getPath() const;
  const QByteArray& getPathBytes() const { return ppath_; }
  int64_t getsize() const { return nsize_; }
  int64_t getfsize() const { return nfreesize_; }
  int64_t getnodescount() const { return nnodes_; }
  int64_t getValence() const { return mnValence_; }
  QDateTime pcreatedDate() const { return date(&TopLevelItem::pcreatedDate_); }
  void setPcreatedDate(const QDateTime& value) { setDate(&TopLevelItem::pcreatedDate_, value); }
  QDateTime pmodDate() const { return date(&TopLevelItem::pmodDate_); }
  void setPmodDate(const QDateTime& value) { setDate(&TopLevelItem::pmodDate_, value); }
  QDateTime paccDate() const { return date(&TopLevelItem::paccDate_); }
  void setPaccDate(const QDateTime& value) { setDate(&TopLevelItem::paccDate_, value); }

  int scanningState() const { return scanningState_; }
  void setScanningState(int state) { scanningState_ = state; }
  // Folders the last walk of this entry could not open (0 while none).
  int unreadFolders() const { return unreadFolders_; }
  void setUnreadFolders(int count) { unreadFolders_ = count; }
  ItemRef scannedRoot() const;
  // The root (a folder of a tree held by shared pointer), or an empty ref.
  void setScannedRoot(ItemRef root);

  // Equality used when refreshing: the other is a sidebar record whose size
  // and free size lie within 0.01 % of this one's (bounds truncated), with
  // the same node count, name, path and dates.
  virtual bool isEqual(const TopLevelItem& other) const;
  // Takes over the other record's values; a scanned tree follows a changed
  // path.
  virtual void setPropsFrom(const TopLevelItem& other);

  // The desktop's icon of the path; none without a path.
  RootIconKind iconKind() const override;
  QString getDisplayName() const;

  // Edits forwarded to the scanned tree; nothing (null, false) before a scan.
  FileSystemItem* getItemByFilePath(const QByteArray& path) const;
  bool updateRemovingItemsByPaths(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems);
  bool addFileItems(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                    std::vector<ItemRef>& resItems);
  void updateAddedItemsToCollection(const QList<QByteArray>& paths);
  void updateRemovedItemsInCollection(const QList<QByteArray>& paths);
  // The scanned tree takes in what an operation made beside its items.
  bool recordMadeOnDisk(const MadeOnDisk& made);

  // Answers as a root of the diagram.
  FolderSystemItem* getParent() const override { return nullptr; }
  FileSystemItem* getTopParent() const override { return nullptr; }
  QByteArray relativePath() const override { return pname_.toUtf8(); }
  QByteArray getFullPath() const override { return ppath_; }
  int64_t gettotalsize() const override { return nsize_ - nfreesize_; }
  int64_t getOccSize() const override { return nsize_ - nfreesize_; }
  int64_t getWholeItemSize() const override { return nsize_; }
  int64_t getChildrenCountedSize() const override { return getOccSize(); }
  // The free size for an entry that knows no better.
  int64_t getAvailableSize() const override { return nfreesize_; }
  double getFullRatio() const override;
  int64_t getTheSize() const override { return getOccSize() + (getUseFreeSector() ? getAvailableSize() : 0); }
  bool getUseFreeSector() const override { return false; }
  void setUseFreeSector(bool) override {}
  int64_t calculateTotalSize() const override;
  int64_t specialItemsSize(int*) const override { return 0; }
  int getChildDepth() const override { return 0; }
  int calcChildDepth() const override { return 0; }
  bool isMaxSizesValid() const override { return false; }
  const int64_t* getMaxSizesByLevels() const override { return nullptr; }
  int numberOfChildren() const override { return 0; }
  FileSystemItem* childAtIndex(int) const override { return nullptr; }
  bool isVol() const override { return false; }
  bool isNotScannedVolume() const override { return false; }
  bool isNotScannedFolder() const override { return false; }
  bool isNetworkVol() const override { return false; }
  bool isFolder() const override { return false; }
  bool isMe(const FileSystemItem*) const override { return false; }
  bool isScanned() const override { return static_cast<bool>(scannedRoot()); }
  uint8_t getTimeCode() const override { return 0; }
  bool isCollected() const override { return false; }
  bool isSorted() const override { return false; }
  bool isTopCollected() const override { return false; }
  bool isHiddenFlag() const override { return false; }
  bool isTopHiddenFlag() const override { return false; }
  bool isTrashFlag() const override { return false; }
  bool isTopTrashFlag() const override { return false; }
  QDateTime getCreationDate() const override { return pcreatedDate(); }
  QDateTime getModificationDate() const override { return pmodDate(); }
  QDateTime getLastAcccessDate() const override { return paccDate(); }

 private:
  FolderSystemItem* scannedFolder() const;
  QDateTime date(QDateTime TopLevelItem::*field) const {
    std::lock_guard lock(mutex_);
    return this->*field;
  }
  void setDate(QDateTime TopLevelItem::*field, const QDateTime& value) {
    std::lock_guard lock(mutex_);
    this->*field = value;
  }

  QString pname_;
  QByteArray ppath_;
  int64_t nsize_;
  int64_t nfreesize_;
  int64_t nnodes_;
  int64_t mnValence_ = 0;
  int scanningState_ = notScanned;
  int unreadFolders_ = 0;
  mutable std::mutex mutex_;  // guards the dates and the scanned root
  QDateTime pcreatedDate_;
  QDateTime pmodDate_;
  QDateTime paccDate_;
  ItemRef scannedRoot_;
};
