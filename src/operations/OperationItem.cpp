#include "operations/OperationItem.h"

#include <QFile>

#include "operations/ChosenItemError.h"
#include "operations/CollectionAccessProtocol.h"
#include "platform/FileDisplayName.h"
#include "platform/PathBytes.h"

namespace {
QString displayNameOf(const FileSystemItem& item, const QByteArray& path) {
  if (item.isCloudStored()) return QFile::decodeName(item.name());
  return FileDisplayName::displayNameAtPath(QFile::decodeName(path));
}

// What root may act on for an item: the object the scan read, when the path
// still leads to it now; otherwise no identity, and why.
GuardedPath::Lookup reviewedIdentity(const std::optional<FileIdentity>& scanned, const QByteArray& path) {
  const GuardedPath::Lookup now = GuardedPath::identityOf(path);
  if (now.errnum == GuardedPath::kForeignLink) return now;
  if (!scanned || now.identity != scanned) return {std::nullopt, ESTALE};
  return now;
}
}  // namespace

OperationItem::OperationItem(ItemRef systemItem, std::weak_ptr<CollectionAccessProtocol> collection)
    : systemItem_(std::move(systemItem)),
      collection_(std::move(collection)),
      name_(displayNameOf(*systemItem_, systemItem_->getFullPath())),
      path_(systemItem_->getFullPath()),
      size_(static_cast<uint64_t>(std::max<int64_t>(0, systemItem_->gettotalsize()))),
      sizeKnown_(!systemItem_->accessDenied()),
      scanned_(systemItem_->scannedIdentity()),
      chosen_(reviewedIdentity(scanned_, path_)) {
  if (!chosen_.identity && chosen_.errnum == ESTALE && changedSinceScan()) {
    state_ = OperationResult::failed(ChosenItemError::changedSinceScan(path_));
  }
}

bool OperationItem::changedSinceScan() const {
  if (!scanned_) return false;
  const GuardedPath::Lookup now = GuardedPath::identityOf(path_);
  return now.errnum != ENOENT && now.identity != scanned_;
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
