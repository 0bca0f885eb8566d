#include "platform/TreeOwnership.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/DirectoryReader.h"
#include "platform/FileDescriptor.h"

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace {

using Status = DirectoryReader::Status;

constexpr unsigned kMask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_NLINK | STATX_INO;
// How often an entry whose name came to hold another object meanwhile is
// looked at again before it counts as left.
constexpr int kLooks = 8;
// Write permission for the group and for others (with an access list, the
// group bits are its mask, which bounds every named entry).
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

struct Identity {
  uint64_t inode = 0;
  uint32_t major = 0;
  uint32_t minor = 0;
  static Identity of(const Status& status) { return {status.stx_ino, status.stx_dev_major, status.stx_dev_minor}; }
  friend bool operator==(const Identity&, const Identity&) = default;
};

bool isMountRoot(const Status& status) {
  return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// Whether an entry other than a folder may change hands: not a device node,
// not reachable through another hard link.
bool isGivenAway(const Status& status) {
  return !S_ISBLK(status.stx_mode) && !S_ISCHR(status.stx_mode) && status.stx_nlink <= 1;
}

// Whether the open `fd` is the object `identity` names: 0, or ESTALE.
int isObject(int fd, const Identity& identity, Status& opened) {
  if (const int error = DirectoryReader::statOpen(fd, kMask, opened)) return error;
  return Identity::of(opened) == identity ? 0 : ESTALE;
}

// One folder on the way from the start down to the folder being listed.
struct Level {
  std::string name;  // in the folder above; empty for the start
  Identity identity;
  std::vector<std::string> entries;  // as listed once it was taken
  size_t next = 0;
};

class Handover {
 public:
  Handover(int startFd, uid_t formerOwner, uid_t uid, gid_t gid)
      : startFd_(startFd), from_(formerOwner), uid_(uid), gid_(gid) {}

  TreeOwnership::Outcome run();

 private:
  void giveStart(const Status& start);
  // Examines the entry `name` of the innermost folder and gives it, or
  // enters it.
  void visit(const std::string& name);
  // Gives the entry `name` (examined as `status`) of the innermost folder:
  // false when its name holds another object by now.
  bool giveEntry(const std::string& name, const Status& status);
  // Opens the folder `name` (examined as `status`) of the innermost folder
  // and enters it: false when its name holds another object by now.
  bool enterAt(const std::string& name, const Status& status);
  // Takes the folder open as `fd` when it was the former owner's, lists it
  // and makes it the innermost folder.
  void enter(FileDescriptor fd, const Status& status, std::string name);
  int take(int fd);
  // Makes the folder of the level now innermost the one open again.
  void climb();
  FileDescriptor reachFromStart();
  bool mayEnter(const Status& status) const { return status.stx_uid == from_ || status.stx_uid == uid_; }
  std::string pathOf(const std::string& name) const;
  void left(const std::string& path, int error, uint64_t count = 1);

  const int startFd_;
  const uid_t from_;
  const uid_t uid_;
  const gid_t gid_;
  Identity device_;  // the start's, for its device
  std::vector<Level> levels_;
  FileDescriptor current_;  // the innermost level's folder, open for reading
  DirectoryReader reader_{64 * 1024};
  TreeOwnership::Outcome outcome_;
};

std::string Handover::pathOf(const std::string& name) const {
  std::string path;
  for (const Level& level : levels_) {
    if (level.name.empty()) continue;
    path.append(level.name).append(1, '/');
  }
  if (name.empty() && !path.empty()) path.pop_back();
  return path + name;
}

void Handover::left(const std::string& path, int error, uint64_t count) {
  if (count == 0) return;
  if (outcome_.left == 0) {
    outcome_.firstLeft = path;
    outcome_.firstError = error;
  }
  outcome_.left += count;
}

TreeOwnership::Outcome Handover::run() {
  Status start{};
  if (const int error = DirectoryReader::statOpen(startFd_, kMask, start)) {
    left({}, error);
    return outcome_;
  }
  device_ = Identity::of(start);
  if (isMountRoot(start)) return outcome_;
  if (!S_ISDIR(start.stx_mode)) {
    giveStart(start);
    return outcome_;
  }
  // The start is listed as "." of itself: opened again through the
  // descriptor, never through a name in its new folder.
  FileDescriptor folder(::openat(startFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  Status opened{};
  const int error = folder.valid() ? isObject(folder.get(), Identity::of(start), opened) : errno;
  if (error) {
    left({}, error);
    return outcome_;
  }
  enter(std::move(folder), opened, {});
  while (!levels_.empty()) {
    Level& level = levels_.back();
    if (level.next == level.entries.size()) {
      levels_.pop_back();
      if (!levels_.empty()) climb();
      continue;
    }
    const std::string name = level.entries[level.next++];
    visit(name);
  }
  return outcome_;
}

void Handover::giveStart(const Status& start) {
  if (start.stx_uid != from_ || !isGivenAway(start)) return;
  if (::fchownat(startFd_, "", uid_, gid_, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) left({}, errno);
}

void Handover::visit(const std::string& name) {
  for (int look = 0; look < kLooks; ++look) {
    Status status{};
    if (const int error = DirectoryReader::statEntry(current_.get(), name.c_str(), kMask, status)) {
      if (error != ENOENT) left(pathOf(name), error);
      return;
    }
    const bool otherDevice = status.stx_dev_major != device_.major || status.stx_dev_minor != device_.minor;
    if (otherDevice || isMountRoot(status)) return;
    if (S_ISDIR(status.stx_mode) ? enterAt(name, status) : giveEntry(name, status)) return;
  }
  left(pathOf(name), ESTALE);
}

bool Handover::giveEntry(const std::string& name, const Status& status) {
  if (status.stx_uid != from_ || !isGivenAway(status)) return true;
  const FileDescriptor entry(::openat(current_.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!entry.valid()) {
    if (errno != ENOENT) left(pathOf(name), errno);
    return true;
  }
  // Checked again on the object itself: a second link made meanwhile, or
  // another object put at the name, is looked at anew.
  Status opened{};
  if (isObject(entry.get(), Identity::of(status), opened) != 0 || opened.stx_uid != from_ || !isGivenAway(opened))
    return false;
  if (::fchownat(entry.get(), "", uid_, gid_, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) left(pathOf(name), errno);
  return true;
}

bool Handover::enterAt(const std::string& name, const Status& status) {
  if (!mayEnter(status)) return true;
  const int fd = DirectoryReader::openFolderAt(current_.get(), name.c_str());
  if (fd == -ENOENT) return true;
  // Another kind of entry put at the name (a link refuses O_NOFOLLOW).
  if (fd == -ENOTDIR || fd == -ELOOP) return false;
  if (fd < 0) {
    left(pathOf(name), -fd);
    return true;
  }
  FileDescriptor folder(fd);
  Status opened{};
  if (isObject(fd, Identity::of(status), opened) != 0) return false;
  enter(std::move(folder), opened, name);
  return true;
}

// Takes away the write permission of the group and of others from the
// folder open as `fd`: 0, or the errno.
int closeToOthers(int fd) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) return errno;
  if ((folder.st_mode & kOthersWrite) && ::fchmod(fd, folder.st_mode & 07777 & ~kOthersWrite) != 0) return errno;
  return 0;
}

// Closed to others while still hers, then given, then closed again should
// she have opened it meanwhile, which she no longer can: a run killed
// between the calls leaves it hers, or the user's and closed, never the
// user's and open to others (a folder that is the user's already is never
// taken again).
int Handover::take(int fd) {
  if (const int error = closeToOthers(fd)) return error;
  if (::fchown(fd, uid_, gid_) != 0) return errno;
  return closeToOthers(fd);
}

void Handover::enter(FileDescriptor fd, const Status& status, std::string name) {
  if (!mayEnter(status)) return;
  const std::string path = pathOf(name);
  if (status.stx_uid == from_) {
    if (const int error = take(fd.get())) {
      left(path, error);
      return;
    }
  }
  Level level{std::move(name), Identity::of(status), {}, 0};
  reader_.begin(fd.get());
  DirectoryReader::Entry entry;
  while (reader_.next(entry)) level.entries.emplace_back(entry.name);
  if (reader_.error()) {
    left(path, reader_.error());
    return;
  }
  levels_.push_back(std::move(level));
  current_ = std::move(fd);
}

void Handover::climb() {
  const Level& level = levels_.back();
  FileDescriptor parent(DirectoryReader::openFolderAt(current_.get(), ".."));
  Status opened{};
  // The folder left may have been moved elsewhere by the user meanwhile.
  if (!parent.valid() || isObject(parent.get(), level.identity, opened) != 0) parent = reachFromStart();
  current_ = std::move(parent);
}

FileDescriptor Handover::reachFromStart() {
  for (;;) {
    FileDescriptor folder(::openat(startFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Status opened{};
    size_t reached = 0;
    while (folder.valid() && isObject(folder.get(), levels_[reached].identity, opened) == 0 &&
           ++reached < levels_.size())
      folder = FileDescriptor(DirectoryReader::openFolderAt(folder.get(), levels_[reached].name.c_str()));
    if (reached == levels_.size()) return folder;
    // What the innermost folder still holds goes unseen; its folder above
    // is tried next.
    const Level& lost = levels_.back();
    left(pathOf({}), ESTALE, lost.entries.size() - lost.next);
    levels_.pop_back();
    if (levels_.empty()) return {};
  }
}

}  // namespace

TreeOwnership::Outcome TreeOwnership::give(int fd, uid_t formerOwner, uid_t uid, gid_t gid) {
  if (formerOwner == uid) return {};
  return Handover(fd, formerOwner, uid, gid).run();
}
