#include "operations/RootFileRemoveItem.h"

#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "files/FileStatus.h"
#include "mounts/MountTable.h"
#include "operations/ChosenItemError.h"
#include "operations/OperationItem.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "runtime/PathBytes.h"
#include "tasks/FileSystemError.h"

RootFileRemoveItem::RootFileRemoveItem(std::shared_ptr<OperationItem> fileItem,
                                       std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo)
    : FinderRemoverItem(errorInfo->handOverSince() ? errorInfo->newPath() : fileItem->path()),
      fileItem_(std::move(fileItem)),
      errorInfo_(std::move(errorInfo)) {}

GuardedPath::Lookup RootFileRemoveItem::chosenIdentity() const { return fileItem_->chosenLookup(); }

// An item in the Trash is no longer in the folder the scan read it in: its
// identity tells it, and root checks that it came to be before the scan.
bool RootFileRemoveItem::isChosenObject(const GuardedPath::Lookup& now) const {
  if (handsOver()) return FinderRemoverItem::isChosenObject(now);
  return FinderRemoverItem::isChosenObject(now) && fileItem_->isScannedObject(now);
}

ChosenEntry::Scan RootFileRemoveItem::scanned() const {
  if (handsOver()) return {std::nullopt, fileItem_->scanned().began, fileItem_->scanned().entries};
  return fileItem_->scanned();
}

Error RootFileRemoveItem::changedSinceScanError() const { return fileItem_->changedSinceScanError(); }

void RootFileRemoveItem::movedTo(const QByteArray& newPath) { errorInfo_->setNewPath(newPath); }

void RootFileRemoveItem::notAllHandedOver(const QByteArray& what, const QByteArray& unremovable,
                                          const QByteArray& kept) {
  if (!what.isEmpty()) errorInfo_->setHandOverUnfinished();
  errorInfo_->setRemark(OperationsErrorsLocalizable::trashedNotAllRemovable(ChosenItemError::nameOf(fileItem_->path()),
                                                                            what, unremovable, kept));
}

void RootFileRemoveItem::handedToRoot() { fileItem_->setHandedToRoot(); }

std::optional<FileMoment> RootFileRemoveItem::handOverSince() const { return errorInfo_->handOverSince(); }

std::optional<uid_t> RootFileRemoveItem::handOverFormerOwner() const { return errorInfo_->formerOwner(); }

bool RootFileRemoveItem::mayBeWithRoot() const {
  return !handsOver() && fileItem_->wasHandedToRoot() && !FileStatus::exists(fileItem_->path());
}

// The retry's reason alone would hide why the item needed administrator
// rights at all: it carries the user's own attempt along. An item already
// in the Trash stays done, its warning saying why it is not all hers yet.
void RootFileRemoveItem::showNotRemoved(const Error& why) {
  if (handsOver()) {
    const OperationResult& before = errorInfo_->operationResult();
    WarningMessage remark = before.warning() ? *before.warning() : WarningMessage{};
    remark.message += QLatin1Char('\n') + OperationsErrorsLocalizable::retryAsAdministratorFailed(why.localizedDescription);
    fileItem_->setResult(OperationResult::success(std::move(remark)), errorInfo_->newPath());
    return;
  }
  fileItem_->setResult(OperationResult::failed(UnifiedRemoveErrorInfo::retryErrorAfter(why, errorInfo_->error())),
                       std::nullopt);
}

// The Trash's refusal stays the error (its domain and code); its words say
// what the user can do about it: a full disk, or no Trash there for her. An error of the system names its reason
// by its number; any other keeps its own words.
void RootFileRemoveItem::showNoUsableTrash() {
  const QByteArray path = fileItem_->path();
  Error shown = errorInfo_->error();
  const QString reason = shown.domain == QLatin1String(FileSystemError::kPosixDomain)
                             ? QString::fromLocal8Bit(std::strerror(static_cast<int>(shown.code)))
                             : shown.localizedDescription;
  const QString name = QFile::decodeName(PathBytes::lastComponent(path));
  const QString trashName = QStringLiteral(".Trash-%1").arg(::getuid());
  const QString topFolder = QFile::decodeName(MountTable::topFolderOf(path));
  // A full disk has a Trash once it has room for one.
  const bool full = shown.domain == QLatin1String(FileSystemError::kPosixDomain) && shown.code == ENOSPC;
  shown.localizedDescription = full ? OperationsErrorsLocalizable::trashOnFullDisk(name, trashName, topFolder)
                                    : OperationsErrorsLocalizable::noUsableTrash(name, trashName, topFolder, reason);
  fileItem_->setResult(OperationResult::failed(std::move(shown)), std::nullopt);
}
