/*
 * Judges from statx results and a user's groups whether she could remove an entry: mayRemoveIn
 * looks at the folder, mayRemove at the entry in it, mayEmpty at a folder's own contents.
 */
#include "rootfiles/UserRemovalRights.h"

#include <algorithm>

#include "desktop/UserDatabase.h"

namespace {

bool isPinned(const struct statx& status) {
  constexpr uint64_t kPinning = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  // An attribute absent from the mask is not reported by the file system, so it does not pin the
  // entry.
  return (status.stx_attributes_mask & kPinning) && (status.stx_attributes & kPinning);
}

}  // namespace

UserRemovalRights::UserRemovalRights(uid_t uid, gid_t gid) : uid_(uid), groups_(UserDatabase::groupsOf(uid, gid)) {
  if (std::find(groups_.begin(), groups_.end(), gid) == groups_.end()) groups_.push_back(gid);
}

bool UserRemovalRights::inGroup(gid_t gid) const { return std::find(groups_.begin(), groups_.end(), gid) != groups_.end(); }

bool UserRemovalRights::grants(const struct statx& status, mode_t wanted) const {
  // Root passes over permission bits.
  if (uid_ == 0) return true;
  // The class that applies is the first that matches, as the kernel tells.
  if (status.stx_uid == uid_) return ((status.stx_mode >> 6) & wanted) == wanted;
  // For a member the group bits decide alone: mode 0757 with wanted 3 gives 5 & 3 = 1, a refusal,
  // though others would pass.
  if (inGroup(status.stx_gid)) return ((status.stx_mode >> 3) & wanted) == wanted;
  return (status.stx_mode & wanted) == wanted;
}

bool UserRemovalRights::mayRemoveIn(const struct statx& folder) const {
  if (isPinned(folder)) return false;
  // The owner passes whatever the mode, since she can chmod her own folder.
  return folder.stx_uid == uid_ || grants(folder, S_IWOTH | S_IXOTH);
}

bool UserRemovalRights::mayRemove(const struct statx& entry, const struct statx& folder) const {
  if (isPinned(entry)) return false;
  const bool sticky = folder.stx_mode & S_ISVTX;
  return !sticky || folder.stx_uid == uid_ || entry.stx_uid == uid_;
}

bool UserRemovalRights::mayEmpty(const struct statx& folder) const {
  if (isPinned(folder)) return false;
  // Others also need read permission here, to list what must be removed.
  return folder.stx_uid == uid_ || grants(folder, S_IROTH | S_IWOTH | S_IXOTH);
}
