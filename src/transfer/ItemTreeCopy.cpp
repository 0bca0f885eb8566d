#include "transfer/ItemTreeCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "mounts/FileSystemQuirks.h"
#include "transfer/ExtendedAttributes.h"
#include "transfer/FileDataCopy.h"
#include "transfer/RecordFile.h"

namespace {

constexpr int kMadeFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
constexpr int kSourceFileFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// What a new entry is made with until it is finished: only we may reach it.
constexpr mode_t kPrivateMode = 0700;

// Errors only writing gives: the destination is full, over quota, read-only
// or cannot hold a file that large.
bool isWritingError(int error) { return error == ENOSPC || error == EDQUOT || error == EROFS || error == EFBIG; }

struct Times {
  struct timespec values[2];
  explicit Times(const FolderTreeWalk::Status& status)
      : values{{static_cast<time_t>(status.stx_atime.tv_sec), status.stx_atime.tv_nsec},
               {static_cast<time_t>(status.stx_mtime.tv_sec), status.stx_mtime.tv_nsec}} {}
};

mode_t permissions(const FolderTreeWalk::Status& status) { return status.stx_mode & 07777; }

// Whether the refusal to give an entry we just made an owner or a mode says
// that its file system keeps none (FAT, exFAT: EPERM from the kernel,
// ENOSYS through FUSE); the copy then goes on without them, as the data is
// all such a file system can hold.
int unlessNotKept(int result) {
  if (result == 0) return 0;
  const int error = errno;
  return error == EPERM || error == ENOSYS || error == EOPNOTSUPP ? 0 : error;
}

// Whether the refusal to give an entry we just made its times says that
// only its owner may date it (exfat-fuse mounted by root for every user,
// each entry shown as root's): the copy then goes on with the times the
// drive gave it, as `mv` and `cp -a` go on there.
int unlessDatingRefused(int result) {
  if (result == 0) return 0;
  return errno == EPERM ? 0 : errno;
}

int readLink(int folderFd, const char* name, size_t sizeHint, std::string& target) {
  target.resize(sizeHint + 1);
  for (;;) {
    const ssize_t length = ::readlinkat(folderFd, name, target.data(), target.size());
    if (length < 0) return errno;
    if (static_cast<size_t>(length) < target.size()) {
      target.resize(static_cast<size_t>(length));
      return 0;
    }
    target.resize(target.size() * 2);
  }
}

}  // namespace

ItemTreeCopy::ItemTreeCopy(int destinationFd, std::string destinationName, const std::atomic<bool>* abandon,
                           const CopiedLinks* earlier)
    : destinationFd_(destinationFd),
      destinationName_(std::move(destinationName)),
      abandon_(abandon),
      earlier_(earlier),
      root_(::geteuid() == 0) {}

ItemTreeCopy::~ItemTreeCopy() {
  for (int fd : folders_) ::close(fd);
}

const char* ItemTreeCopy::nameFor(const FolderTreeWalk::Visit& visit) const {
  return folders_.empty() ? destinationName_.c_str() : visit.name;
}

std::string ItemTreeCopy::madePath(const FolderTreeWalk::Visit& visit) const {
  const size_t slash = visit.path.find('/');
  if (slash == std::string_view::npos) return destinationName_;
  return destinationName_ + std::string(visit.path.substr(slash));
}

void ItemTreeCopy::remember(const FolderTreeWalk::Visit& visit, bool folder) {
  made_.push_back({madePath(visit), folder});
}

int ItemTreeCopy::entry(const FolderTreeWalk::Visit& visit) {
  if (abandoned()) return ECANCELED;
  sourceAsRead_.entry(visit);
  const auto& status = visit.status;
  const bool mayBeLinked = status.stx_nlink > 1;
  const CopiedLinks::Source source{makedev(status.stx_dev_major, status.stx_dev_minor), ino_t(status.stx_ino)};
  if (mayBeLinked)
    if (auto first = linked_.find(source); first != linked_.end()) return linkAgain(visit, first->second);
  // An earlier item's source may have had its other links removed already.
  if (earlier_)
    if (const std::string copy = earlier_->earlierCopy(destinationFd_, status); !copy.empty())
      return linkAgain(visit, copy);
  const int error = copyOfItsOwn(visit);
  if (!error && mayBeLinked) linked_.emplace(source, made_.back().path);
  return error;
}

int ItemTreeCopy::copyOfItsOwn(const FolderTreeWalk::Visit& visit) {
  const auto mode = visit.status.stx_mode;
  return S_ISREG(mode) ? copyFile(visit) : S_ISLNK(mode) ? copyLink(visit)
                                                         : copySpecial(visit);
}

int ItemTreeCopy::enterFolder(const FolderTreeWalk::Visit& visit, int sourceFd) {
  if (abandoned()) return ECANCELED;
  sourceAsRead_.enterFolder(visit, sourceFd);
  const char* name = nameFor(visit);
  if (::mkdirat(folderFd(), name, kPrivateMode) != 0) return failedAtDestination(visit, errno);
  remember(visit, true);
  const int fd = ::openat(folderFd(), name, kFolderFlags);
  if (fd < 0) return failedAtDestination(visit, errno);
  folders_.push_back(fd);
  return 0;
}

int ItemTreeCopy::leaveFolder(const FolderTreeWalk::Visit& visit, int fd) {
  const int copy = folders_.back();
  folders_.pop_back();
  const int error = finishOpened(visit, fd, copy);
  ::close(copy);
  return error;
}

int ItemTreeCopy::copyFile(const FolderTreeWalk::Visit& visit) {
  const int from = ::openat(visit.parentFd, visit.name, kSourceFileFlags);
  if (from < 0) return errno;
  const int to = ::openat(folderFd(), nameFor(visit), kMadeFileFlags, kPrivateMode & 0600);
  if (to < 0) {
    const int error = errno;
    ::close(from);
    return failedAtDestination(visit, error);
  }
  remember(visit, false);
  const FileDataCopy::Outcome copied =
      FileDataCopy::copy(from, to, visit.status.stx_size, uint64_t(visit.status.stx_blocks) * 512);
  // A failed write is the copy's, whatever it failed with (fusefat says
  // EPERM for a full drive).
  int error = copied.writing ? failedAtDestination(visit, FileSystemQuirks::lackOfRoomAsSuch(to, copied.error))
                             : copied.error;
  if (!error) error = finishOpened(visit, from, to);
  ::close(from);
  // A file system that writes back late (NFS) reports its failure here.
  if (::close(to) != 0 && !error) error = failedAtDestination(visit, errno);
  return error;
}

int ItemTreeCopy::copyLink(const FolderTreeWalk::Visit& visit) {
  std::string target;
  if (int error = readLink(visit.parentFd, visit.name, visit.status.stx_size, target)) return error;
  const char* name = nameFor(visit);
  if (::symlinkat(target.c_str(), folderFd(), name) != 0) return failedAtDestination(visit, errno);
  remember(visit, false);
  return finishAt(visit, name);
}

int ItemTreeCopy::copySpecial(const FolderTreeWalk::Visit& visit) {
  const auto& status = visit.status;
  const char* name = nameFor(visit);
  const dev_t device = makedev(status.stx_rdev_major, status.stx_rdev_minor);
  if (::mknodat(folderFd(), name, (status.stx_mode & S_IFMT) | 0600, device) != 0)
    return failedAtDestination(visit, errno);
  remember(visit, false);
  return finishAt(visit, name);
}

int ItemTreeCopy::linkAgain(const FolderTreeWalk::Visit& visit, const std::string& firstPath) {
  if (!linksRefused_) {
    if (::linkat(destinationFd_, firstPath.c_str(), folderFd(), nameFor(visit), 0) == 0) {
      remember(visit, false);
      return 0;
    }
    const int error = errno;
    if (!RecordFile::refusesLinks(error)) return failedAtDestination(visit, error);
    linksRefused_ = true;
  }
  // A drive without hard links (FAT, exFAT): this name gets a copy of its
  // own, as `cp -r` gives it there.
  const int error = copyOfItsOwn(visit);
  if (!error) ++namesCopiedApart_;
  return error;
}

// The owner first (a change of owner clears set-user-ID bits and file
// capabilities), then the extended attributes while the copy is still
// writable, then the mode, the times last.
int ItemTreeCopy::finishOpened(const FolderTreeWalk::Visit& visit, int fromFd, int toFd) {
  const auto& status = visit.status;
  if (root_)
    if (int error = unlessNotKept(::fchown(toFd, status.stx_uid, status.stx_gid))) return failedAtDestination(visit, error);
  if (int error = ExtendedAttributes::copy(fromFd, toFd)) return failedReadingOrWriting(visit, error);
  if (int error = unlessNotKept(::fchmod(toFd, permissions(status)))) return failedAtDestination(visit, error);
  const Times times(status);
  if (int error = unlessDatingRefused(::futimens(toFd, times.values))) return failedAtDestination(visit, error);
  return 0;
}

int ItemTreeCopy::finishAt(const FolderTreeWalk::Visit& visit, const char* name) {
  const auto& status = visit.status;
  const int folder = folderFd();
  if (root_)
    if (int error = unlessNotKept(::fchownat(folder, name, status.stx_uid, status.stx_gid, AT_SYMLINK_NOFOLLOW)))
      return failedAtDestination(visit, error);
  if (int error = ExtendedAttributes::copyAt(visit.parentFd, visit.name, folder, name))
    return failedReadingOrWriting(visit, error);
  if (!S_ISLNK(status.stx_mode))
    if (int error = unlessNotKept(::fchmodat(folder, name, permissions(status), AT_SYMLINK_NOFOLLOW)))
      return failedAtDestination(visit, error);
  const Times times(status);
  if (int error = unlessDatingRefused(::utimensat(folder, name, times.values, AT_SYMLINK_NOFOLLOW)))
    return failedAtDestination(visit, error);
  return 0;
}

int ItemTreeCopy::failedAtDestination(const FolderTreeWalk::Visit& visit, int error) {
  destinationFailure_ = madePath(visit);
  return error;
}

int ItemTreeCopy::failedReadingOrWriting(const FolderTreeWalk::Visit& visit, int error) {
  return isWritingError(error) ? failedAtDestination(visit, error) : error;
}

void ItemTreeCopy::takeBack() {
  for (int fd : folders_) ::close(fd);
  folders_.clear();
  // A finished folder may have been given a mode that keeps even its owner
  // from removing its entries.
  if (!root_)
    for (const Made& made : made_)
      if (made.folder) ::fchmodat(destinationFd_, made.path.c_str(), kPrivateMode, AT_SYMLINK_NOFOLLOW);
  for (auto made = made_.rbegin(); made != made_.rend(); ++made)
    ::unlinkat(destinationFd_, made->path.c_str(), made->folder ? AT_REMOVEDIR : 0);
  made_.clear();
  linked_.clear();
}
