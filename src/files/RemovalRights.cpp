#include "files/RemovalRights.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"

namespace {

bool isPinned(const struct statx& status) {
  constexpr uint64_t kPinning = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  return (status.stx_attributes_mask & kPinning) && (status.stx_attributes & kPinning);
}

// Whether what `fd` is open on is on a read-only mount (of the file
// system, or of this place of it).
bool isOnReadOnlyMount(int fd) {
  struct statfs fileSystem {};
  return ::fstatfs(fd, &fileSystem) == 0 && (fileSystem.f_flags & ST_RDONLY);
}

// Whether two examinations of a folder read one object in one state, as
// far as its identity, change time, mode and owners tell.
bool isSameExamination(const struct statx& one, const struct statx& other) {
  return one.stx_ino == other.stx_ino && one.stx_dev_major == other.stx_dev_major &&
         one.stx_dev_minor == other.stx_dev_minor && one.stx_ctime.tv_sec == other.stx_ctime.tv_sec &&
         one.stx_ctime.tv_nsec == other.stx_ctime.tv_nsec && one.stx_mode == other.stx_mode &&
         one.stx_uid == other.stx_uid && one.stx_gid == other.stx_gid;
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

std::optional<AccessList> RemovalRights::listFor(int folderFd, const struct statx& folder) const {
  if (uid_ == 0 || folder.stx_uid == uid_ || !(folder.stx_mode & S_IRWXG)) return std::nullopt;
  return AccessList::of(folderFd);
}

bool RemovalRights::grants(const struct statx& status, const std::optional<AccessList>& list, mode_t wanted) const {
  // Root passes over permissions.
  if (uid_ == 0) return true;
  if (list) return list->grants(uid_, groups_, status, wanted);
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
  if (lastAnswer_ && lastAnswer_->folderFd == folderFd && isSameExamination(lastAnswer_->folder, folder))
    return lastAnswer_->error;
  int error = 0;
  if (folder.stx_uid != uid_ && !grants(folder, listFor(folderFd, folder), S_IWOTH | S_IXOTH)) {
    error = EACCES;
  } else if (isOnReadOnlyMount(folderFd)) {
    error = EROFS;
  }
  lastAnswer_ = Answer{folderFd, folder, error};
  return error;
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

bool RemovalRights::mayEmpty(int parentFd, const char* name, const struct statx& folder) const {
  // Judged on the folder as it stands, its list read with its mode; a
  // folder this process cannot open for reading it cannot list.
  const FileDescriptor fd(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct statx now {};
  if (!fd.valid() || DirectoryReader::statOpen(fd.get(), STATX_BASIC_STATS, now) != 0 ||
      !(FileIdentity::of(now) == FileIdentity::of(folder)) || isPinned(now))
    return false;
  if (kernelJudges_) return accessIn(fd.get(), now) == 0;
  if (now.stx_uid != uid_) {
    // Listing and removing are asked apart, as the kernel asks them: two
    // groups of hers may grant one each.
    const std::optional<AccessList> list = listFor(fd.get(), now);
    if (!grants(now, list, S_IROTH) || !grants(now, list, S_IWOTH | S_IXOTH)) return false;
  }
  return !isOnReadOnlyMount(fd.get());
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
