#include "platform/TreeOwnership.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DirectoryReader.h"
#include "platform/FolderTreeWalk.h"

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace {

using WalkStatus = FolderTreeWalk::Status;

bool sameObject(const WalkStatus& one, const WalkStatus& other) {
  return one.stx_ino == other.stx_ino && one.stx_dev_major == other.stx_dev_major &&
         one.stx_dev_minor == other.stx_dev_minor;
}

bool isMountRoot(const WalkStatus& status) {
  return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// Whether an entry other than a folder may change hands: not a device node,
// not reachable through another hard link.
bool isGivenAway(const WalkStatus& status) {
  return !S_ISBLK(status.stx_mode) && !S_ISCHR(status.stx_mode) && status.stx_nlink <= 1;
}

class Handover : public FolderTreeWalk::Visitor {
 public:
  Handover(uid_t uid, gid_t gid) : uid_(uid), gid_(gid) {}

  int entry(const FolderTreeWalk::Visit& visit) override {
    const WalkStatus& status = visit.status;
    if (!isGivenAway(status)) return 0;
    const int fd = ::openat(visit.parentFd, visit.name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return note(errno);
    WalkStatus opened{};
    int error = DirectoryReader::statOpen(fd, STATX_BASIC_STATS, opened);
    // Checked again on the object itself: a second link made meanwhile, or
    // another object put at the name, keeps its owner.
    if (!error && (!sameObject(opened, status) || opened.stx_nlink > 1 || isMountRoot(opened))) error = ESTALE;
    if (!error && ::fchownat(fd, "", uid_, gid_, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) error = errno;
    ::close(fd);
    return note(error);
  }

  int leaveFolder(const FolderTreeWalk::Visit&, int fd) override {
    return note(::fchown(fd, uid_, gid_) == 0 ? 0 : errno);
  }

  int otherMount(const FolderTreeWalk::Visit&) override { return 0; }

  int firstError() const { return firstError_; }

 private:
  // Keeps the first error; the walk goes on.
  int note(int error) {
    if (error && !firstError_) firstError_ = error;
    return 0;
  }

  uid_t uid_;
  gid_t gid_;
  int firstError_ = 0;
};

}  // namespace

int TreeOwnership::give(int fd, uid_t uid, gid_t gid) {
  WalkStatus start{};
  if (int error = DirectoryReader::statOpen(fd, STATX_BASIC_STATS, start)) return error;
  if (isMountRoot(start)) return 0;
  if (!S_ISDIR(start.stx_mode)) {
    if (!isGivenAway(start)) return 0;
    return ::fchownat(fd, "", uid, gid, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
  }
  // A folder is walked as "." of itself: the walk opens it again through
  // the descriptor, never through a name in its new folder.
  FolderTreeWalk walk(FolderTreeWalk::Detail::everything);
  Handover handover(uid, gid);
  const int error = walk.walk(fd, ".", handover);
  return handover.firstError() ? handover.firstError() : error;
}
