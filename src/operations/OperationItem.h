#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "files/FileIdentity.h"
#include "files/GuardedPath.h"
#include "foundation/Error.h"
#include "operations/OperationDisplayItem.h"
#include "operations/OperationResult.h"
#include "operations/RemoveMode.h"
#include "operations/TrashHandOver.h"
#include "rootfiles/ChosenEntry.h"
#include "scan/CopiedFileItem.h"
#include "scan/ItemRef.h"

class CollectionAccessProtocol;

// One scanned item taking part in a remove, move or copy run. Name, path,
// size and the identity of the object the scan read at the path are taken
// once at creation, which is when the review begins; the outcome and where
// the item ended up are written by the performer's workers and read by the
// review list, so they sit behind a lock.
class OperationItem : public OperationDisplayItem {
 public:
  OperationItem(ItemRef systemItem, std::weak_ptr<CollectionAccessProtocol> collection);

  const ItemRef& systemItem() const { return systemItem_; }
  std::weak_ptr<CollectionAccessProtocol> collection() const { return collection_; }
  void setCollection(std::weak_ptr<CollectionAccessProtocol> collection) { collection_ = std::move(collection); }

  OperationResult state() const override;
  void setState(OperationResult state);
  // The folder holding the item after a successful run, raw bytes.
  std::optional<QByteArray> destFolderUrl() const;
  void setDestFolderUrl(std::optional<QByteArray> folder);
  std::optional<CopiedFileItem> copyItem() const;
  void setCopyItem(std::optional<CopiedFileItem> item);

  // Stores the outcome; a success with the item's new path also records the
  // folder it is in now and the name it has there.
  void setResult(OperationResult result, const std::optional<QByteArray>& newPath);

  // Which file-system object the scan read at the path (the user saw and
  // chose that one), once the review found it still there; none when the
  // scan read no object there, or the path now leads elsewhere (the item is
  // then refused at once, "… changed since the scan"). Root acts on that
  // object only, never on whatever stands at the path by then. The path is
  // followed as GuardedPath does for this user: a link another user owns on
  // the way leaves no identity (chosenLookup() says so).
  const std::optional<FileIdentity>& chosenIdentity() const { return chosen_.identity; }
  const GuardedPath::Lookup& chosenLookup() const { return chosen_; }
  // Whether the path, looked at now, holds another object than the scanned
  // one (nothing there is no change: the performers handle that).
  bool changedSinceScan() const;
  // The error an item that changedSinceScan() fails with: that its number
  // is another than the scan saw, or that it changed since the scan.
  Error changedSinceScanError() const;
  // Whether `now` (the path looked up as GuardedPath does) finds the object
  // the scan read, in the folder the scan read it in: the same device and
  // inode, each made before the scan began (an inode number freed since is
  // handed out again at once). Where a drive's driver stamps the times
  // (FAT, exFAT, FUSE drives), which tell nothing of when an object was
  // made, a file must instead still have the allocated size the scan read.
  bool isScannedObject(const GuardedPath::Lookup& now) const;
  // What root must find besides the object's identity: the folder the scan
  // read it in and when the scan began.
  const ChosenEntry::Scan& scanned() const { return scan_; }

  QString name() const override { return name_; }
  QByteArray path() const override { return path_; }
  uint64_t size() const override { return size_; }
  bool isSizeKnown() const override { return sizeKnown_; }
  // Whether the item is still in the Selected list; setting asks the list.
  bool isSelected() const override;
  void setSelected(bool selected) override;

  // Where the item is now: its new place after a success (none when that is
  // unknown), its path otherwise.
  std::optional<QByteArray> currentURL() const;

  // Whether root was handed the item in a run of this review and did not
  // say it was done: what root's helper set aside may then still be in its
  // care, so the item counts only by root's word (it is never taken for
  // gone because its path is empty). Set on the main thread, read by the
  // performers' workers.
  bool wasHandedToRoot() const { return handedToRoot_; }
  void setHandedToRoot() { handedToRoot_ = true; }

  // How the retry as root removes the item: always to the Trash, since no
  // action of ours deletes for good.
  RemoveMode removeMode() const { return RemoveMode::toTrash; }

  // For an item done by the user's own move into her Trash, holding what
  // she cannot remove there: what the retry as root still has to make hers,
  // until root has given what it may. Each run of the review asks root for
  // it again, as it does for a refused item.
  std::optional<TrashHandOver> handOverLeft() const;
  void setHandOverLeft(std::optional<TrashHandOver> handOver);
  // Whether a run has anything to do for it: it is not done, or root may
  // still make hers what it left in her Trash.
  bool hasWorkLeft() const;

  // What a removal of the run frees of the item: its size, less the blocks
  // of a file it holds that keeps a link outside the run (set by the
  // operations model, which knows the run).
  uint64_t freedSize() const override { return freedSize_.value_or(size_); }
  void setFreedSize(uint64_t bytes) { freedSize_ = bytes; }

 private:
  // The allocated bytes the scan read of the item (see isScannedObject);
  // none where they tell nothing of the object.
  static std::optional<int64_t> scannedFileBytesOf(const FileSystemItem& item);

  GuardedPath::Lookup reviewedIdentity(const QByteArray& path) const;
  // Whether the object `now` finds is, but for its identity, the one the
  // scan read: made before the scan began as its times tell, or, where they
  // tell nothing, of the allocated size the scan read, as a file.
  bool isAsScanned(const GuardedPath::Lookup& now) const;

  ItemRef systemItem_;
  std::weak_ptr<CollectionAccessProtocol> collection_;
  mutable std::mutex mutex_;
  OperationResult state_;
  std::optional<QByteArray> destFolderUrl_;
  std::optional<CopiedFileItem> copyItem_;
  std::optional<TrashHandOver> handOverLeft_;
  const QString name_;
  const QByteArray path_;
  const uint64_t size_;
  const bool sizeKnown_;
  const std::optional<FileIdentity> scanned_;
  const ChosenEntry::Scan scan_;
  const std::optional<int64_t> scannedFileBytes_;
  const GuardedPath::Lookup chosen_;
  std::atomic<bool> handedToRoot_{false};
  std::optional<uint64_t> freedSize_;
};
