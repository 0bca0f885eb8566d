#include "files/AccessList.h"

#include <endian.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";
// Room for the lists folders carry (a few dozen entries) without asking
// their size first.
constexpr size_t kUsualListBytes = sizeof(posix_acl_xattr_header) + 32 * sizeof(posix_acl_xattr_entry);

// Reads the attribute `name` of what `fd` is open on into `value` (as long
// as it is on entry): its length, or -1 with errno. A descriptor that
// cannot read attributes itself (O_PATH) is read through /proc.
ssize_t attributeOf(int fd, const char* name, std::vector<char>& value) {
  const ssize_t length = ::fgetxattr(fd, name, value.data(), value.size());
  if (length >= 0 || errno != EBADF) return length;
  const std::string reached = "/proc/self/fd/" + std::to_string(fd);
  return ::getxattr(reached.c_str(), name, value.data(), value.size());
}

}  // namespace

std::optional<AccessList> AccessList::of(int fd) {
  std::vector<char> value(kUsualListBytes);
  // A longer list is asked its length, then read at it, again should it
  // have grown meanwhile.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t length = attributeOf(fd, kAccessList, value);
    if (length >= 0) {
      value.resize(size_t(length));
      return AccessList(parsed(value));
    }
    if (errno == ENODATA || errno == EOPNOTSUPP) return std::nullopt;
    if (errno != ERANGE) break;
    value.clear();
    const ssize_t needed = attributeOf(fd, kAccessList, value);
    value.resize(needed >= 0 ? size_t(needed) : kUsualListBytes);
  }
  return AccessList({});
}

std::vector<AccessList::Entry> AccessList::parsed(const std::vector<char>& value) {
  posix_acl_xattr_header header{};
  constexpr size_t kEntryBytes = sizeof(posix_acl_xattr_entry);
  if (value.size() < sizeof header || (value.size() - sizeof header) % kEntryBytes != 0) return {};
  std::memcpy(&header, value.data(), sizeof header);
  if (le32toh(header.a_version) != POSIX_ACL_XATTR_VERSION) return {};
  std::vector<Entry> entries;
  for (size_t at = sizeof header; at < value.size(); at += kEntryBytes) {
    posix_acl_xattr_entry raw{};
    std::memcpy(&raw, value.data() + at, kEntryBytes);
    entries.push_back({le16toh(raw.e_tag), le16toh(raw.e_perm), le32toh(raw.e_id)});
  }
  return entries;
}

mode_t AccessList::masked(size_t index) const {
  for (size_t mask = index + 1; mask < entries_.size(); ++mask) {
    if (entries_[mask].tag == ACL_MASK) return entries_[index].permissions & entries_[mask].permissions;
  }
  return entries_[index].permissions;
}

bool AccessList::grants(uid_t uid, const std::vector<gid_t>& groups, const struct statx& entry, mode_t wanted) const {
  const auto all = [wanted](mode_t granted) { return (granted & wanted) == wanted; };
  const auto isHers = [&groups](gid_t gid) { return std::find(groups.begin(), groups.end(), gid) != groups.end(); };
  bool inAGroup = false;
  for (size_t index = 0; index < entries_.size(); ++index) {
    const Entry& listed = entries_[index];
    switch (listed.tag) {
      case ACL_USER_OBJ:
        if (entry.stx_uid == uid) return all(listed.permissions);
        break;
      case ACL_USER:
        if (listed.id == uid) return all(masked(index));
        break;
      case ACL_GROUP_OBJ:
      case ACL_GROUP:
        if (!isHers(listed.tag == ACL_GROUP_OBJ ? entry.stx_gid : listed.id)) break;
        if (all(listed.permissions)) return all(masked(index));
        inAGroup = true;
        break;
      case ACL_MASK:
        break;
      case ACL_OTHER:
        return !inAGroup && all(listed.permissions);
      default:
        return false;
    }
  }
  // No entry for others: a list the kernel would not read.
  return false;
}
