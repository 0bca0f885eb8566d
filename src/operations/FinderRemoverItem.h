#pragma once

#include <QByteArray>
#include <optional>
#include <set>

#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "files/GuardedPath.h"
#include "foundation/Error.h"
#include "rootfiles/ChosenEntry.h"

// Why the Trash refused an item, asked of the file system once at
// construction, and whether administrator rights can help.
class FinderRemoverItem {
 public:
  enum class RemoveErrorType {
    ParentFolderHasReadOnlyAccess = 0,
    ParentFolderLocked = 1,
    FolderHasReadOnlyAccess = 2,
    FileLocked = 3,
    DiskHasntTrash = 4,
    ReadOnlyDisk = 5,
    RemoteDisk = 6,
    ReadOnlyNTFSDisk = 7,
    FolderWithHardLink = 8,
    HaventRightToDelete = 9,
  };
  enum class GroupType {
    ReadOnlyAccess,
    LockedFiles,
    HardLinkFolder,
    NetworkDisk,
    ReadOnlyNTFSDisk,
    ReadOnlyDisk,
    HaventRightToDelete,
    Unknown,
    NotRemoved,
  };
  // 0 to 9 name a reason; any other value none.
  static std::optional<RemoveErrorType> removeErrorTypeFromRaw(int raw);

  // Classifies the item at `path` (raw bytes) at once.
  explicit FinderRemoverItem(std::optional<QByteArray> path);
  virtual ~FinderRemoverItem() = default;

  const std::optional<QByteArray>& path() const { return path_; }
  // The object the root remover may act on: for a bare item whatever stands
  // at its path when asked; an item the user chose answers the object chosen.
  // The path is followed as GuardedPath does for this user; without an
  // identity, the lookup's errnum tells why.
  virtual GuardedPath::Lookup chosenIdentity() const;
  // Whether `now` (the path looked up as GuardedPath does) finds the object
  // root may act on: for a bare item the chosen identity; an item the user
  // chose must also be the object the scan read, in the folder it read it in
  // (see OperationItem::isScannedObject).
  virtual bool isChosenObject(const GuardedPath::Lookup& now) const;
  // What root must find besides the identity: nothing for a bare item.
  virtual ChosenEntry::Scan scanned() const { return {}; }
  // The error of an item whose path no longer leads to the object root may
  // act on (see ChosenItemError::changedSinceScan): for a bare item, that
  // it may have been numbered anew where its drive may do so.
  virtual Error changedSinceScanError() const;
  // Shows `why` as the reason the retry left the item where it is, where the
  // item is shown; a bare item is shown nowhere.
  virtual void showNotRemoved(const Error& why) { (void)why; }
  // Told the path the retry moved the item to (its path in the Trash); a
  // bare item keeps it nowhere.
  virtual void movedTo(const QByteArray& newPath) { (void)newPath; }
  // Told that of what the retry moved to the Trash, `what` (in the words of
  // root's helper) is still another user's (asking again may give it),
  // `unremovable` is what else the user cannot remove, and `kept` what
  // stays another user's for good, the scan not having read it as it is
  // (any may be empty). A bare item keeps it nowhere.
  virtual void notAllHandedOver(const QByteArray& what, const QByteArray& unremovable, const QByteArray& kept) {
    (void)what;
    (void)unremovable;
    (void)kept;
  }
  // Told that root was handed the item (its task ran, or may have); a bare
  // item keeps it nowhere.
  virtual void handedToRoot() {}
  // Whether root was handed the item before and it is not at its path now:
  // root's helper may have set it aside and stopped, so only root can tell
  // what became of it. Never for a bare item.
  virtual bool mayBeWithRoot() const { return false; }
  // For an item the user's own rights already moved into her Trash (its
  // path is its path there): the moment from which on nothing in it is
  // handed over to her (see ChosenItem). None for an item to be moved.
  virtual std::optional<FileMoment> handOverSince() const { return std::nullopt; }
  // For such an item that was hers already: the other user whose entries in
  // it are handed over to her. None otherwise: root takes the item's owner.
  virtual std::optional<uid_t> handOverFormerOwner() const { return std::nullopt; }
  const std::set<RemoveErrorType>& errorTypes() const { return errorTypes_; }
  GroupType removeGroupType() const { return removeGroupType_; }
  void setRemoveGroupType(GroupType group) { removeGroupType_ = group; }

  // Whether the root remover may take the item; `permanently` widens the
  // groups it may take.
  bool isCanBeRemovedPermanently(bool permanently) const;
  bool containsAllErrorTypes(const std::set<RemoveErrorType>& types) const;
  // The one group a set of reasons comes to: volume reasons first, then
  // locks, then missing rights.
  static GroupType resolveGroupType(const std::set<RemoveErrorType>& types);

 protected:
  void classify();
  GroupType resolveGroupType() const;

 private:
  void classifyVolume(const QByteArray& path);
  void classifyItem(const QByteArray& path, bool isFolder);
  void classifyParent(const QByteArray& parent);
  std::set<RemoveErrorType> errorTypes_;
  GroupType removeGroupType_ = GroupType::Unknown;
  const std::optional<QByteArray> path_;
};
