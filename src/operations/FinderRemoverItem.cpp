/*
 * Works out what stands in the way of removing the item at a path and reduces that to one group,
 * which decides whether root may take the item. The constructor gathers the reasons into a set
 * through classify and its three helpers, then derives the group from the finished set. Nothing
 * here repeats that later, so both describe the moment of construction, while the identity lookups
 * go to the path anew at each call.
 */
#include "operations/FinderRemoverItem.h"

#include <algorithm>

#include "files/FileImmutability.h"
#include "files/FileStatus.h"
#include "files/RemovalRights.h"
#include "mounts/EntryVolume.h"
#include "operations/ChosenItemError.h"
#include "runtime/PathBytes.h"
#include "trash/FreedesktopTrash.h"

namespace {

// Immutable and append-only both stop a removal, so both count as locked.
bool isLocked(const QByteArray& path) {
  const std::optional<FileImmutability::Flags> flags = FileImmutability::of(path);
  // Flags that could not be had count as not locked.
  return flags && (flags->immutable || flags->appendOnly);
}

}  // namespace

std::optional<FinderRemoverItem::RemoveErrorType> FinderRemoverItem::removeErrorTypeFromRaw(int raw) {
  // The bounds follow the enum's first and last values: 9 gives HaventRightToDelete, 10 gives
  // nothing. A reason added past 9 needs the upper bound raised.
  if (raw < 0 || raw > 9) return std::nullopt;
  return static_cast<RemoveErrorType>(raw);
}

FinderRemoverItem::FinderRemoverItem(std::optional<QByteArray> path) : path_(std::move(path)) {
  classify();
  // Must follow classify, since the group is derived from the set it fills.
  removeGroupType_ = resolveGroupType();
}

GuardedPath::Lookup FinderRemoverItem::chosenIdentity() const {
  if (!path_) return {std::nullopt, ENOENT};
  return GuardedPath::identityOf(*path_);
}

bool FinderRemoverItem::isChosenObject(const GuardedPath::Lookup& now) const {
  // The first test is needed because two empty optionals compare equal: a failed lookup would
  // otherwise match a chosen object that has no identity either.
  return now.identity && now.identity == chosenIdentity().identity;
}

Error FinderRemoverItem::changedSinceScanError() const {
  return ChosenItemError::changedSinceScan(path_.value_or(QByteArray()), true);
}

bool FinderRemoverItem::isCanBeRemovedPermanently(bool permanently) const {
  switch (removeGroupType_) {
    case GroupType::ReadOnlyAccess:
    case GroupType::LockedFiles:
    case GroupType::HaventRightToDelete:
      return true;
    case GroupType::HardLinkFolder:
    case GroupType::NetworkDisk:
    // Also the group of an item without any reason, such as a missing one, so it goes to root only
    // when `permanently` is set.
    case GroupType::Unknown:
      return permanently;
    case GroupType::ReadOnlyNTFSDisk:
    case GroupType::ReadOnlyDisk:
    case GroupType::NotRemoved:
      return false;
  }
  return false;
}

bool FinderRemoverItem::containsAllErrorTypes(const std::set<RemoveErrorType>& types) const {
  // std::includes needs both ranges in the same order, which the sets guarantee. An empty `types`
  // gives true.
  return std::includes(errorTypes_.begin(), errorTypes_.end(), types.begin(), types.end());
}

// A folder's link count is not asked: every Linux folder has two or more
// (its own "." among them) and none is a hard link, so FolderWithHardLink
// never arises here.
void FinderRemoverItem::classify() {
  if (!path_) return;
  const QByteArray& path = *path_;
  // A missing item gets no reasons at all, so its group comes out as Unknown.
  if (!FileStatus::exists(path)) return;
  // A link takes the folder flag of what it leads to; a dangling one is no
  // folder.
  const bool isFolder = FileStatus::isFolder(path);
  const QByteArray parent = PathBytes::parentPath(path);
  if (!RemovalRights::mayRemoveAt(parent, path)) errorTypes_.insert(RemoveErrorType::HaventRightToDelete);
  classifyVolume(path);
  classifyItem(path, isFolder);
  classifyParent(parent);
}

void FinderRemoverItem::classifyVolume(const QByteArray& path) {
  const std::optional<EntryVolume> volume = EntryVolume::of(path);
  if (!volume) return;
  // Off the home trash's device the item needs a trash of its own file
  // system; looking for one makes it when it can be made.
  const FreedesktopTrash trash;
  // The device test comes first so that an item on the home trash's device never causes a trash
  // folder to be made.
  if (volume->device != trash.homeTrashDevice() && !trash.trashFolderFor(path, true)) {
    errorTypes_.insert(RemoveErrorType::DiskHasntTrash);
  }
  if (volume->readOnly) {
    errorTypes_.insert(RemoveErrorType::ReadOnlyDisk);
    if (volume->ntfs) errorTypes_.insert(RemoveErrorType::ReadOnlyNTFSDisk);
  }
  if (volume->remote) errorTypes_.insert(RemoveErrorType::RemoteDisk);
}

void FinderRemoverItem::classifyItem(const QByteArray& path, bool isFolder) {
  if (isLocked(path)) errorTypes_.insert(RemoveErrorType::FileLocked);
  // Only a folder is asked: removing its contents needs write permission on it, while a file's own
  // write permission has no say in its removal.
  if (isFolder && RemovalRights::isWritable(path) == false) {
    errorTypes_.insert(RemoveErrorType::FolderHasReadOnlyAccess);
  }
}

void FinderRemoverItem::classifyParent(const QByteArray& parent) {
  // Removing an entry changes the folder that holds it, so a locked parent stops the removal even
  // when the item itself is unlocked.
  if (isLocked(parent)) errorTypes_.insert(RemoveErrorType::ParentFolderLocked);
  if (RemovalRights::isWritable(parent) == false) {
    errorTypes_.insert(RemoveErrorType::ParentFolderHasReadOnlyAccess);
  }
}

FinderRemoverItem::GroupType FinderRemoverItem::resolveGroupType() const { return resolveGroupType(errorTypes_); }

FinderRemoverItem::GroupType FinderRemoverItem::resolveGroupType(const std::set<RemoveErrorType>& types) {
  const auto has = [&types](RemoveErrorType type) { return types.count(type) != 0; };
  using E = RemoveErrorType;
  // The order of the tests is the priority. A locked file on a read-only disk that is not NTFS has
  // FileLocked and ReadOnlyDisk and comes out as ReadOnlyDisk, which isCanBeRemovedPermanently
  // refuses either way.
  if (has(E::ReadOnlyDisk)) return has(E::ReadOnlyNTFSDisk) ? GroupType::ReadOnlyNTFSDisk : GroupType::ReadOnlyDisk;
  if (has(E::RemoteDisk)) return GroupType::NetworkDisk;
  if (has(E::FolderWithHardLink)) return GroupType::HardLinkFolder;
  if (has(E::FileLocked) || has(E::ParentFolderLocked)) return GroupType::LockedFiles;
  // A missing trash shares the group of missing write access, so root may take such an item even
  // without `permanently`.
  if (has(E::DiskHasntTrash)) return GroupType::ReadOnlyAccess;
  if (has(E::ParentFolderHasReadOnlyAccess) || has(E::FolderHasReadOnlyAccess)) return GroupType::ReadOnlyAccess;
  if (has(E::HaventRightToDelete)) return GroupType::HaventRightToDelete;
  return GroupType::Unknown;
}
