#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <vector>

// What one user may remove of a tree, told from what statx reads of its
// entries, whoever asks (root acting for her, or her own process): the
// permission bits for her as owner, for her groups or as anyone else, the
// sticky bit, and the immutable and append-only flags that only root can
// lift (root passes over the bits, never over the flags). Access lists are
// not read: a named entry of hers may grant her more or less than this
// tells (the folders a handover leaves have none).
class UserRemovalRights {
 public:
  // The user `uid` with primary group `gid` and the groups the user
  // database lists her in.
  UserRemovalRights(uid_t uid, gid_t gid);

  // Whether she may remove entries of `folder`: write and search it. A
  // folder of hers always, since she may change its mode, unless it is
  // immutable or append-only.
  bool mayRemoveIn(const struct statx& folder) const;
  // Whether she may remove `entry` from `folder`, where she may remove
  // entries: not an immutable or append-only entry, and in a sticky folder
  // not hers, only an entry of hers.
  bool mayRemove(const struct statx& entry, const struct statx& folder) const;
  // Whether she may list `folder` and remove its entries.
  bool mayEmpty(const struct statx& folder) const;
  uid_t uid() const { return uid_; }

 private:
  // Whether the permission bits grant her all of `wanted` (of r, w, x as
  // S_IROTH, S_IWOTH, S_IXOTH).
  bool grants(const struct statx& status, mode_t wanted) const;
  bool inGroup(gid_t gid) const;

  uid_t uid_;
  std::vector<gid_t> groups_;
};
