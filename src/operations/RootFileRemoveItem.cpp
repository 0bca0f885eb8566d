#include "operations/RootFileRemoveItem.h"

#include "operations/OperationItem.h"
#include "operations/UnifiedRemoveErrorInfo.h"

RootFileRemoveItem::RootFileRemoveItem(std::shared_ptr<OperationItem> fileItem,
                                       std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo)
    : FinderRemoverItem(fileItem->path()), fileItem_(std::move(fileItem)), errorInfo_(std::move(errorInfo)) {}

GuardedPath::Lookup RootFileRemoveItem::chosenIdentity() const { return fileItem_->chosenLookup(); }

bool RootFileRemoveItem::isChosenObject(const GuardedPath::Lookup& now) const {
  return FinderRemoverItem::isChosenObject(now) && fileItem_->isScannedObject(now);
}

ChosenEntry::Scan RootFileRemoveItem::scanned() const { return fileItem_->scanned(); }

void RootFileRemoveItem::movedTo(const QByteArray& newPath) { errorInfo_->setNewPath(newPath); }

// The retry's reason alone would hide why the item needed administrator
// rights at all: it carries the user's own attempt along.
void RootFileRemoveItem::showNotRemoved(const Error& why) {
  fileItem_->setResult(OperationResult::failed(UnifiedRemoveErrorInfo::retryErrorAfter(why, errorInfo_->error())),
                       std::nullopt);
}
