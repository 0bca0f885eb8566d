#pragma once

#include <memory>

#include "operations/FinderRemoverItem.h"

class OperationItem;
class UnifiedRemoveErrorInfo;

// A refused item of a removal run, classified, with the record the root
// remover hands back when it removes the item; or an item the user's own
// rights moved into her Trash holding what was another user's, whose path
// is then its path in the Trash (see UnifiedRemoveErrorInfo::handOver): the
// retry hands that over to her, and an item it leaves stays done, with
// its warning and why.
class RootFileRemoveItem : public FinderRemoverItem {
 public:
  RootFileRemoveItem(std::shared_ptr<OperationItem> fileItem, std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo);

  const std::shared_ptr<OperationItem>& fileItem() const { return fileItem_; }
  const std::shared_ptr<UnifiedRemoveErrorInfo>& errorInfo() const { return errorInfo_; }

  // The object at the path when the user chose the item.
  GuardedPath::Lookup chosenIdentity() const override;
  // The chosen object, still the one the scan read where it read it.
  bool isChosenObject(const GuardedPath::Lookup& now) const override;
  ChosenEntry::Scan scanned() const override;
  // The item's own (see OperationItem::changedSinceScanError).
  Error changedSinceScanError() const override;
  // The review list shows the item failed with `why`.
  void showNotRemoved(const Error& why) override;
  // The record keeps the path, for the item's new place.
  void movedTo(const QByteArray& newPath) override;
  // The item's remark, once it is done, says what is still another user's.
  // Only what is still another user's makes the handover unfinished: what
  // stays another's for good is final, and asking again changes nothing.
  void notAllHandedOver(const QByteArray& what, const QByteArray& unremovable, const QByteArray& kept) override;
  // The item remembers it for the review's later runs.
  void handedToRoot() override;
  bool mayBeWithRoot() const override;
  std::optional<FileMoment> handOverSince() const override;
  std::optional<uid_t> handOverFormerOwner() const override;
  // Whether the item's disk has no Trash this user can use: root makes
  // none in a top folder, so it has nowhere to put the item either.
  bool lacksUsableTrash() const { return errorTypes().count(RemoveErrorType::DiskHasntTrash) != 0; }
  // The review list shows the item failed for that, with which trash
  // folder cannot be had in which top folder, and why.
  void showNoUsableTrash();

 private:
  bool handsOver() const { return handOverSince().has_value(); }

  const std::shared_ptr<OperationItem> fileItem_;
  const std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo_;
};
