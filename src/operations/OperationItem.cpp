#include "operations/OperationItem.h"

#include <sys/stat.h>

#include <QFile>

#include "files/FileDisplayName.h"
#include "operations/ChosenItemError.h"
#include "operations/CollectionAccessProtocol.h"
#include "runtime/PathBytes.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/ScannedInodes.h"

namespace {
QString displayNameOf(const FileSystemItem& item, const QByteArray& path) {
  if (item.isCloudStored()) return QFile::decodeName(item.name());
  return FileDisplayName::displayNameAtPath(QFile::decodeName(path));
}

// The folder the scan read the item in, when the scan began and what it
// read below the item, as far as the tree knows them: taken when the
// review begins, before any run edits the tree.
ChosenEntry::Scan scanOf(const FileSystemItem& item) {
  ChosenEntry::Scan scan;
  if (const FolderSystemItem* parent = item.getParent()) scan.folder = parent->scannedIdentity();
  if (const ItemTree* tree = item.owningTree()) scan.began = tree->scanBegan();
  if (scan.began) scan.entries = std::make_shared<const ScannedEntries>(*scan.began, ScannedInodes::below(item));
  return scan;
}
}  // namespace

// A folder's total tells nothing of the folder itself (it counts what the
// folder holds), and a link's of a file with several tells nothing either
// (the scan gave the file's blocks to one link only).
std::optional<int64_t> OperationItem::scannedFileBytesOf(const FileSystemItem& item) {
  if (item.isDir() || item.isHardLink()) return std::nullopt;
  return item.storedSize();
}

OperationItem::OperationItem(ItemRef systemItem, std::weak_ptr<CollectionAccessProtocol> collection)
    : systemItem_(std::move(systemItem)),
      collection_(std::move(collection)),
      name_(displayNameOf(*systemItem_, systemItem_->getFullPath())),
      path_(systemItem_->getFullPath()),
      size_(static_cast<uint64_t>(std::max<int64_t>(0, systemItem_->gettotalsize()))),
      sizeKnown_(!systemItem_->accessDenied()),
      scanned_(systemItem_->scannedIdentity()),
      scan_(scanOf(*systemItem_)),
      scannedFileBytes_(scannedFileBytesOf(*systemItem_)),
      chosen_(reviewedIdentity(path_)) {
  if (!chosen_.identity && chosen_.errnum == ESTALE && changedSinceScan()) {
    state_ = OperationResult::failed(changedSinceScanError());
  }
}

// What root may act on for the item: the object the scan read, when the
// path still leads to it now; otherwise no identity, and why.
GuardedPath::Lookup OperationItem::reviewedIdentity(const QByteArray& path) const {
  const GuardedPath::Lookup now = GuardedPath::identityOf(path);
  if (now.errnum == GuardedPath::kForeignLink) return now;
  if (!isScannedObject(now)) return {std::nullopt, ESTALE};
  return now;
}

bool OperationItem::changedSinceScan() const {
  if (!scanned_) return false;
  const GuardedPath::Lookup now = GuardedPath::identityOf(path_);
  return now.errnum != ENOENT && !isScannedObject(now);
}

Error OperationItem::changedSinceScanError() const {
  const GuardedPath::Lookup now = GuardedPath::identityOf(path_);
  const bool renumbered = now.identity != scanned_ || (scan_.folder && now.folder != scan_.folder);
  return ChosenItemError::changedSinceScan(path_, renumbered);
}

bool OperationItem::isScannedObject(const GuardedPath::Lookup& now) const {
  if (!scanned_ || now.identity != scanned_ || !isAsScanned(now)) return false;
  return !scan_.folder || (now.folder == scan_.folder && (!scan_.began || scan_.began->isAfterFolder(now.folderBorn)));
}

bool OperationItem::isAsScanned(const GuardedPath::Lookup& now) const {
  // A tree no scan filled (made by hand) has no moment to compare with.
  if (!scan_.began) return true;
  if (now.stamps == FileMoment::Stamps::kernel) return scan_.began->isAfter(now.made);
  // A driver's times tell nothing (FileMoment::admits): a file must still
  // be of the size the scan read.
  return !scannedFileBytes_ || (!S_ISDIR(now.type) && *scannedFileBytes_ == now.allocatedBytes);
}

OperationResult OperationItem::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void OperationItem::setState(OperationResult state) {
  std::lock_guard lock(mutex_);
  state_ = std::move(state);
}

std::optional<QByteArray> OperationItem::destFolderUrl() const {
  std::lock_guard lock(mutex_);
  return destFolderUrl_;
}

void OperationItem::setDestFolderUrl(std::optional<QByteArray> folder) {
  std::lock_guard lock(mutex_);
  destFolderUrl_ = std::move(folder);
}

std::optional<CopiedFileItem> OperationItem::copyItem() const {
  std::lock_guard lock(mutex_);
  return copyItem_;
}

void OperationItem::setCopyItem(std::optional<CopiedFileItem> item) {
  std::lock_guard lock(mutex_);
  copyItem_ = std::move(item);
}

void OperationItem::setResult(OperationResult result, const std::optional<QByteArray>& newPath) {
  std::lock_guard lock(mutex_);
  const bool recordsPlace = result.isSuccess() && newPath;
  state_ = std::move(result);
  if (!recordsPlace) return;
  destFolderUrl_ = PathBytes::parentPath(*newPath);
  copyItem_.emplace(systemItem_, PathBytes::lastComponent(*newPath));
}

bool OperationItem::isSelected() const { return systemItem_->isCollected(); }

void OperationItem::setSelected(bool selected) {
  if (const auto collection = collection_.lock()) collection->setSelected(selected, *systemItem_);
}

std::optional<QByteArray> OperationItem::currentURL() const {
  std::lock_guard lock(mutex_);
  if (!state_.isSuccess()) return path_;
  if (!copyItem_ || !destFolderUrl_) return std::nullopt;
  QByteArray url = *destFolderUrl_;
  if (!url.endsWith('/')) url += '/';
  return url + copyItem_->getName();
}

std::optional<TrashHandOver> OperationItem::handOverLeft() const {
  std::lock_guard lock(mutex_);
  return handOverLeft_;
}

void OperationItem::setHandOverLeft(std::optional<TrashHandOver> handOver) {
  std::lock_guard lock(mutex_);
  handOverLeft_ = std::move(handOver);
}

bool OperationItem::hasWorkLeft() const {
  std::lock_guard lock(mutex_);
  return !state_.isSuccess() || handOverLeft_.has_value();
}
