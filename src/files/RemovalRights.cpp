#include "files/RemovalRights.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"

namespace {

bool isPinned(const struct statx& status) {
  constexpr uint64_t kPinning = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  return (status.stx_attributes_mask & kPinning) && (status.stx_attributes & kPinning);
}

std::vector<gid_t> processGroups() {
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? count : 0);
  if (count > 0) groups.resize(std::max(::getgroups(count, groups.data()), 0));
  return groups;
}

}  // namespace

RemovalRights::RemovalRights(uid_t uid, std::vector<gid_t> groups, bool kernelJudges)
    : uid_(uid), groups_(std::move(groups)), kernelJudges_(kernelJudges) {}

RemovalRights::RemovalRights(uid_t uid, gid_t gid, std::vector<gid_t> groups)
    : RemovalRights(uid, std::move(groups), false) {
  if (!inGroup(gid)) groups_.push_back(gid);
}

RemovalRights RemovalRights::ofThisProcess() {
  std::vector<gid_t> groups = processGroups();
  groups.push_back(::getegid());
  return RemovalRights(::geteuid(), std::move(groups), true);
}

bool RemovalRights::inGroup(gid_t gid) const { return std::find(groups_.begin(), groups_.end(), gid) != groups_.end(); }

bool RemovalRights::grants(const struct statx& status, mode_t wanted) const {
  // Root passes over permission bits.
  if (uid_ == 0) return true;
  // The class that applies is the first that matches, as the kernel tells.
  if (status.stx_uid == uid_) return ((status.stx_mode >> 6) & wanted) == wanted;
  if (inGroup(status.stx_gid)) return ((status.stx_mode >> 3) & wanted) == wanted;
  return (status.stx_mode & wanted) == wanted;
}

int RemovalRights::thisProcessAccessIn(int folderFd) {
  return ::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int RemovalRights::accessIn(int folderFd, const struct statx& folder) const {
  if (kernelJudges_) return thisProcessAccessIn(folderFd);
  return folder.stx_uid == uid_ || grants(folder, S_IWOTH | S_IXOTH) ? 0 : EACCES;
}

bool RemovalRights::stickyLets(const struct statx& entry, const struct statx& folder) const {
  const bool sticky = folder.stx_mode & S_ISVTX;
  return !sticky || uid_ == 0 || folder.stx_uid == uid_ || entry.stx_uid == uid_;
}

int RemovalRights::inFolder(int folderFd, const struct statx& folder) const {
  return isPinned(folder) ? EPERM : accessIn(folderFd, folder);
}

int RemovalRights::ofEntry(const struct statx& entry, const struct statx& folder) const {
  return isPinned(entry) || !stickyLets(entry, folder) ? EPERM : 0;
}

bool RemovalRights::mayEmpty(const struct statx& folder) const {
  if (isPinned(folder)) return false;
  return folder.stx_uid == uid_ || grants(folder, S_IROTH | S_IWOTH | S_IXOTH);
}

bool RemovalRights::mayRemoveAt(const QByteArray& parent, const QByteArray& path) {
  const FileDescriptor folderFd(::open(parent.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct statx folder {};
  if (!folderFd.valid() || DirectoryReader::statOpen(folderFd.get(), STATX_BASIC_STATS, folder) != 0) return false;
  const RemovalRights rights = ofThisProcess();
  if (rights.accessIn(folderFd.get(), folder) != 0) return false;
  // An entry that cannot be read is nobody's.
  struct statx entry {};
  if (DirectoryReader::statEntry(AT_FDCWD, path.constData(), STATX_BASIC_STATS, entry) != 0) {
    entry = {};
    entry.stx_uid = static_cast<uid_t>(-1);
  }
  return rights.stickyLets(entry, folder);
}

std::optional<bool> RemovalRights::isWritable(const QByteArray& path) {
  if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0) return true;
  switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return false;
    default:
      return std::nullopt;
  }
}
