#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <vector>

// An entry's POSIX access list, as the kernel keeps it (the extended
// attribute "system.posix_acl_access"), and what it grants a user, read as
// the kernel's permission check reads it. The default list a folder hands
// down to what is made in it grants nothing on the folder itself.
class AccessList {
 public:
  // The access list of what `fd` is open on (a descriptor of any kind,
  // O_PATH included): none when it has none or its file system keeps none.
  // A list that cannot be read or makes no sense grants nothing, as the
  // kernel then refuses.
  static std::optional<AccessList> of(int fd);

  // Whether the list grants the user `uid`, a member of `groups`, all of
  // `wanted` (of r, w, x as S_IROTH, S_IWOTH, S_IXOTH) on the entry it
  // belongs to (owned as `entry` says): the owner's entry for its owner;
  // else a named entry for her, or any entry of a group of hers (the
  // owning group's or a named one) that grants all of it, bounded by the
  // mask; else, in none of those groups, the entry for others.
  bool grants(uid_t uid, const std::vector<gid_t>& groups, const struct statx& entry, mode_t wanted) const;

 private:
  struct Entry {
    uint16_t tag;
    uint16_t permissions;
    uint32_t id;
  };
  // Entries in the kernel's order (owner, named users, owning group, named
  // groups, mask, others); empty for a list that grants nothing.
  std::vector<Entry> entries_;

  explicit AccessList(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  static std::vector<Entry> parsed(const std::vector<char>& value);
  // The rights the named or group entry at `index` grants, bounded by the
  // mask.
  mode_t masked(size_t index) const;
};
