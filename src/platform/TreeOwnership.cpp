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

class Handover : public FolderTreeWalk::Visitor {
 public:
  Handover(uid_t uid, gid_t gid) : uid_(uid), gid_(gid) {}

  int entry(const FolderTreeWalk::Visit& visit) override {
    const WalkStatus& status = visit.status;
    if (S_ISBLK(status.stx_mode) || S_ISCHR(status.stx_mode) || status.stx_nlink > 1) return 0;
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

int TreeOwnership::give(int parentFd, const char* name, uid_t uid, gid_t gid) {
  // The walk leaves mounts below its start alone; the start is checked here.
  WalkStatus folder{};
  WalkStatus start{};
  if (int error = DirectoryReader::statOpen(parentFd, STATX_INO, folder)) return error;
  if (int error = DirectoryReader::statEntry(parentFd, name, STATX_BASIC_STATS, start)) return error;
  if (start.stx_dev_major != folder.stx_dev_major || start.stx_dev_minor != folder.stx_dev_minor ||
      isMountRoot(start))
    return 0;
  FolderTreeWalk walk(FolderTreeWalk::Detail::everything);
  Handover handover(uid, gid);
  const int error = walk.walk(parentFd, name, handover);
  return handover.firstError() ? handover.firstError() : error;
}
