#include "rootfiles/TreeOwnership.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "desktop/UserDatabase.h"
#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"
#include "files/RemovalRights.h"
#include "rootfiles/ScannedEntries.h"

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace {

using Status = DirectoryReader::Status;

constexpr unsigned kMask =
    STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_NLINK | STATX_INO | STATX_CTIME | STATX_BTIME;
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

std::string birthOf(const Status& status) {
  if (!(status.stx_mask & STATX_BTIME)) return "-";
  return std::to_string(status.stx_btime.tv_sec) + '.' + std::to_string(status.stx_btime.tv_nsec);
}

// Takes away every access list of the folder open as `fd` (its default one
// and the named entries of its access one; its mode stands): 0, or the
// errno.
int dropAccessLists(int fd) {
  for (const char* list : {"system.posix_acl_default", "system.posix_acl_access"}) {
    if (::fremovexattr(fd, list) != 0 && errno != ENODATA && errno != EOPNOTSUPP) return errno;
  }
  return 0;
}

// Takes away the write permission of the group and of others, and every
// access list, from the folder open as `fd`: 0, or the errno.
int closeToOthers(int fd) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) return errno;
  if ((folder.st_mode & kOthersWrite) && ::fchmod(fd, folder.st_mode & 07777 & ~kOthersWrite) != 0) return errno;
  return dropAccessLists(fd);
}

// Whether the folder `name` of `parentFd` holds anything; a folder that
// cannot be read counts as holding something.
bool holdsEntries(int parentFd, const std::string& name) {
  const int fd = DirectoryReader::openFolderAt(parentFd, name.c_str());
  if (fd < 0) return fd != -ENOENT;
  const FileDescriptor folder(fd);
  DirectoryReader reader(4096);
  reader.begin(folder.get());
  DirectoryReader::Entry entry;
  return reader.next(entry) || reader.error() != 0;
}

// Where the open `fd` is, as the kernel names it; none when it cannot tell
// (a path too long for it among others).
std::optional<std::string> whereIs(int fd) {
  char link[PATH_MAX];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(proc.c_str(), link, sizeof link);
  if (length <= 0 || size_t(length) >= sizeof link) return std::nullopt;
  return std::string(link, size_t(length));
}

struct Listed {
  std::string name;
  uint64_t inode = 0;
};

// One folder on the way from the start down to the folder being listed.
struct Level {
  std::string name;  // in the folder above; empty for the start
  Identity identity;
  Status status{};  // as it stands once taken
  std::vector<Listed> entries;  // as listed once it was taken
  size_t next = 0;
  // Below a folder neither the former owner's nor the user's: nothing is
  // given, taken or closed.
  bool inspectOnly = false;
  // Counted among what the user cannot remove, or below such a folder:
  // nothing inside is counted again.
  bool counted = false;
};

// What became of an entry other than a folder.
enum class Given {
  given,
  kept,
  left,
  lookAgain
};
// How a folder is walked.
enum class Entering {
  taken,
  usersOwn,
  inspected,
  notEntered
};

class Handover {
 public:
  // Gives what of `scanned` is the former owner's (a look that gives
  // nothing without it). The start is the object chosen unless
  // `startJudged`: an entry a walk left, given only as what the scan read.
  Handover(int startFd, uid_t formerOwner, uid_t uid, gid_t gid, const ScannedEntries* scanned, bool startJudged = false)
      : startFd_(startFd),
        from_(formerOwner),
        uid_(uid),
        gid_(gid),
        changes_(scanned != nullptr),
        scanned_(scanned),
        startJudged_(startJudged),
        rights_(uid, gid, UserDatabase::groupsOf(uid, gid)) {}

  TreeOwnership::Outcome run();

 private:
  void giveStart(const Status& start);
  // Examines the entry `listed` of the innermost folder and gives it, or
  // enters it, when its name still holds the object listed.
  void visit(const Listed& listed);
  // Gives the entry `name` (examined as `status`) of the innermost folder.
  Given giveEntry(const std::string& name, const Status& status);
  // Opens the folder `name` (examined as `status`) of the innermost folder
  // and walks it as it may be walked: false when its name holds another
  // object by now.
  bool enterAt(const std::string& name, const Status& status);
  // How to walk the folder `name` of `parentFd` (examined as `status`).
  Entering howToEnter(int parentFd, const char* name, const Status& status) const;
  // Whether the entry `status` describes is one the scan read, as it read
  // it: the start itself always, unless it is judged too.
  bool isAsScanned(const Status& status) const;
  // Whether the entry `status` describes, in the innermost folder, keeps
  // its owner for good for not being as the scan read it (the user's own
  // entries aside, and all below a folder only looked into).
  bool keepsForNotScanned(const Status& status) const;
  // Counts the entry `name` of the innermost folder among what keeps its
  // owner for not being as the scan read it.
  void kept(const std::string& name);
  // Takes or closes the folder open as `fd` as `how` says, lists it and
  // makes it the innermost folder: whether it was entered (when not, it was
  // counted as left, or its listing failed).
  bool enter(FileDescriptor fd, const Status& status, std::string name, Entering how, bool counted);
  int take(int fd);
  // Whether the user may remove the entry `entry` from the innermost folder.
  bool mayRemoveHere(const Status& entry) const;
  // Counts the entry `name` of the innermost folder among what the user
  // cannot remove, unless a folder above it is already.
  void unremovable(const std::string& name);
  // Drops the levels that are no longer below the start (moved out by the
  // user meanwhile): whether there were any.
  bool leaveWhatWentOut();
  std::optional<size_t> firstLevelOutside();
  // Makes the folder of the level now innermost the one open again.
  void climb();
  FileDescriptor reachFromStart();
  std::string pathOf(const std::string& name) const;
  void left(const std::string& path, int error, const Status* status);
  void left(const std::string& path, const Listed& entry);

  const int startFd_;
  const uid_t from_;
  const uid_t uid_;
  const gid_t gid_;
  // Whether anything may change: false for a look that gives nothing.
  const bool changes_;
  const ScannedEntries* const scanned_;
  const bool startJudged_;
  const RemovalRights rights_;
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

void Handover::left(const std::string& path, int error, const Status* status) {
  if (outcome_.left == 0) {
    outcome_.firstLeft = path;
    outcome_.firstError = error;
  }
  ++outcome_.left;
  TreeOwnership::LeftEntry entry{path, {}, "-"};
  if (status) {
    entry.identity = FileIdentity::of(*status);
    entry.birth = birthOf(*status);
  }
  outcome_.leftEntries.push_back(std::move(entry));
}

// An entry listed and never reached: known by its inode number alone.
void Handover::left(const std::string& path, const Listed& listed) {
  if (outcome_.left == 0) {
    outcome_.firstLeft = path;
    outcome_.firstError = ESTALE;
  }
  ++outcome_.left;
  const FileIdentity device = FileIdentity::of(levels_.back().status);
  outcome_.leftEntries.push_back({path, {device.device, static_cast<ino_t>(listed.inode)}, "-"});
}

void Handover::kept(const std::string& name) {
  if (outcome_.kept == 0) outcome_.firstKept = pathOf(name);
  ++outcome_.kept;
}

bool Handover::isAsScanned(const Status& status) const {
  if (!scanned_) return false;
  if (levels_.empty() && !startJudged_) return true;
  return scanned_->judge(status) == ScannedEntries::Verdict::asScanned;
}

bool Handover::keepsForNotScanned(const Status& status) const {
  const bool inspectOnly = !levels_.empty() && levels_.back().inspectOnly;
  return changes_ && !inspectOnly && status.stx_uid != uid_ && !isAsScanned(status);
}

void Handover::unremovable(const std::string& name) {
  if (!levels_.empty() && levels_.back().counted) return;
  if (outcome_.unremovable == 0) outcome_.firstUnremovable = pathOf(name);
  ++outcome_.unremovable;
}

bool Handover::mayRemoveHere(const Status& entry) const {
  const Status& folder = levels_.back().status;
  return rights_.inFolder(current_.get(), folder) == 0 && rights_.ofEntry(entry, folder) == 0;
}

TreeOwnership::Outcome Handover::run() {
  Status start{};
  if (const int error = DirectoryReader::statOpen(startFd_, kMask, start)) {
    left({}, error, nullptr);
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
    left({}, error, &start);
    return outcome_;
  }
  const Entering how = howToEnter(folder.get(), ".", opened);
  if (keepsForNotScanned(opened)) kept({});
  if (how == Entering::notEntered) {
    if (holdsEntries(startFd_, ".")) unremovable({});
    return outcome_;
  }
  enter(std::move(folder), opened, {}, how, false);
  while (!levels_.empty()) {
    Level& level = levels_.back();
    if (level.next == level.entries.size()) {
      levels_.pop_back();
      if (!levels_.empty()) climb();
      continue;
    }
    if (leaveWhatWentOut()) continue;
    const Listed listed = level.entries[level.next++];
    visit(listed);
  }
  return outcome_;
}

void Handover::giveStart(const Status& start) {
  if (keepsForNotScanned(start)) {
    kept({});
    return;
  }
  if (!changes_ || start.stx_uid != from_ || from_ == uid_ || !isGivenAway(start)) return;
  if (::fchownat(startFd_, "", uid_, gid_, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) left({}, errno, &start);
}

void Handover::visit(const Listed& listed) {
  const std::string& name = listed.name;
  for (int look = 0; look < kLooks; ++look) {
    Status status{};
    if (const int error = DirectoryReader::statEntry(current_.get(), name.c_str(), kMask, status)) {
      if (error != ENOENT) left(pathOf(name), error, nullptr);
      return;
    }
    // A mount is neither changed nor entered, and she cannot remove it.
    const bool otherDevice = status.stx_dev_major != device_.major || status.stx_dev_minor != device_.minor;
    if (otherDevice || isMountRoot(status)) {
      unremovable(name);
      return;
    }
    // Another object put at the name since the folder was listed (moved
    // over it from anywhere by whoever may write here) is no part of the
    // tree: neither given nor entered.
    if (status.stx_ino != listed.inode) {
      const bool emptied = !S_ISDIR(status.stx_mode) || rights_.mayEmpty(current_.get(), name.c_str(), status) ||
                           !holdsEntries(current_.get(), name);
      if (!mayRemoveHere(status) || !emptied) unremovable(name);
      return;
    }
    if (S_ISDIR(status.stx_mode)) {
      if (enterAt(name, status)) return;
      continue;
    }
    const Given given = giveEntry(name, status);
    if (given == Given::lookAgain) continue;
    if (given == Given::given) status.stx_uid = uid_;
    if (given != Given::left && !mayRemoveHere(status)) unremovable(name);
    return;
  }
  left(pathOf(name), ESTALE, nullptr);
}

Given Handover::giveEntry(const std::string& name, const Status& status) {
  // Moved in since, brought in with a folder, written or never read: no
  // part of what was chosen.
  if (keepsForNotScanned(status)) {
    kept(name);
    return Given::kept;
  }
  if (!changes_ || levels_.back().inspectOnly || status.stx_uid != from_ || from_ == uid_ || !isGivenAway(status))
    return Given::kept;
  const FileDescriptor entry(::openat(current_.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!entry.valid()) {
    if (errno == ENOENT) return Given::kept;
    left(pathOf(name), errno, &status);
    return Given::left;
  }
  // Checked again on the object itself: a second link made meanwhile, a
  // change, or another object put at the name, is looked at anew.
  Status opened{};
  if (isObject(entry.get(), Identity::of(status), opened) != 0 || opened.stx_uid != from_ || !isGivenAway(opened) ||
      !isAsScanned(opened))
    return Given::lookAgain;
  if (::fchownat(entry.get(), "", uid_, gid_, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) {
    left(pathOf(name), errno, &opened);
    return Given::left;
  }
  return Given::given;
}

// The start is the object chosen, known by its identity (its own change
// time is that of the move that took it where it is), unless it is judged.
// A folder of the user's is closed and walked, whatever brought it: what of
// others is in it is judged entry by entry.
Entering Handover::howToEnter(int parentFd, const char* name, const Status& status) const {
  const bool belowOthers = !levels_.empty() && levels_.back().inspectOnly;
  if (!belowOthers && status.stx_uid == uid_) return Entering::usersOwn;
  if (!belowOthers && changes_ && status.stx_uid == from_ && isAsScanned(status)) return Entering::taken;
  return rights_.mayEmpty(parentFd, name, status) ? Entering::inspected : Entering::notEntered;
}

bool Handover::enterAt(const std::string& name, const Status& status) {
  const Entering how = howToEnter(current_.get(), name.c_str(), status);
  const bool removable = mayRemoveHere(status);
  // A folder not taken for not being as the scan read it stays its
  // owner's, with what it holds: counted once.
  const bool keptNotScanned = keepsForNotScanned(status);
  if (how == Entering::notEntered) {
    if (keptNotScanned) kept(name);
    if (!removable || holdsEntries(current_.get(), name)) unremovable(name);
    return true;
  }
  const int fd = DirectoryReader::openFolderAt(current_.get(), name.c_str());
  if (fd == -ENOENT) return true;
  // Another kind of entry put at the name (a link refuses O_NOFOLLOW).
  if (fd == -ENOTDIR || fd == -ELOOP) return false;
  if (fd < 0) {
    if (how == Entering::taken) {
      left(pathOf(name), -fd, &status);
    } else {
      unremovable(name);
    }
    return true;
  }
  FileDescriptor folder(fd);
  Status opened{};
  if (isObject(fd, Identity::of(status), opened) != 0) return false;
  if (keptNotScanned) kept(name);
  // What the user cannot take out of this folder counts once, as the
  // folder; what is below it is still given.
  if (!removable && how != Entering::taken) unremovable(name);
  const bool counted = levels_.back().counted || !removable;
  enter(std::move(folder), opened, name, howToEnter(fd, ".", opened), counted);
  return true;
}

// Closed to others while still hers, then given, then closed again should
// she have opened it meanwhile, which she no longer can: a run killed
// between the calls leaves it hers, or the user's and closed, never the
// user's and open to others.
int Handover::take(int fd) {
  if (const int error = closeToOthers(fd)) return error;
  if (::fchown(fd, uid_, gid_) != 0) return errno;
  return closeToOthers(fd);
}

bool Handover::enter(FileDescriptor fd, const Status& status, std::string name, Entering how, bool counted) {
  if (how == Entering::notEntered) {
    if (!counted) unremovable(name);
    return false;
  }
  const std::string path = pathOf(name);
  Status now = status;
  if (how == Entering::taken) {
    if (const int error = take(fd.get())) {
      left(path, error, &status);
      return false;
    }
    DirectoryReader::statOpen(fd.get(), kMask, now);
  } else if (how == Entering::usersOwn && changes_) {
    // A folder of hers left open to others is a way in: counted.
    if (closeToOthers(fd.get()) != 0 && !counted) unremovable(name);
    DirectoryReader::statOpen(fd.get(), kMask, now);
  }
  const bool inspectOnly = how == Entering::inspected;
  Level level{std::move(name), Identity::of(status), now, {}, 0, inspectOnly, counted};
  reader_.begin(fd.get());
  DirectoryReader::Entry entry;
  while (reader_.next(entry)) level.entries.push_back({std::string(entry.name), entry.inode});
  if (reader_.error()) {
    if (how == Entering::taken) {
      left(path, reader_.error(), &now);
    } else if (!counted) {
      unremovable(level.name);
    }
    return false;
  }
  levels_.push_back(std::move(level));
  current_ = std::move(fd);
  return true;
}

std::optional<size_t> Handover::firstLevelOutside() {
  const size_t innermost = levels_.size() - 1;
  if (innermost == 0) return std::nullopt;
  // The innermost folder must still be in the one above it.
  Status above{};
  if (DirectoryReader::statEntry(current_.get(), "..", kMask, above) != 0 ||
      !(Identity::of(above) == levels_[innermost - 1].identity))
    return innermost;
  // A folder further up moved out shows where the kernel names the
  // innermost one: the start's path and the names walked, in the usual case.
  // Where it cannot name them (a path too long for it), this is all.
  const std::optional<std::string> start = whereIs(startFd_);
  const std::optional<std::string> here = whereIs(current_.get());
  if (!start || !here || *here == (*start == "/" ? std::string() : *start) + '/' + pathOf({})) return std::nullopt;
  // Otherwise (a folder renamed inside, or moved out) each folder is
  // checked to be inside the one above it.
  FileDescriptor folder(::openat(current_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (size_t level = innermost; level > 0 && folder.valid(); --level) {
    FileDescriptor parent(DirectoryReader::openFolderAt(folder.get(), ".."));
    Status opened{};
    if (!parent.valid() || isObject(parent.get(), levels_[level - 1].identity, opened) != 0) return level;
    folder = std::move(parent);
  }
  return std::nullopt;
}

bool Handover::leaveWhatWentOut() {
  const std::optional<size_t> outside = firstLevelOutside();
  if (!outside) return false;
  // What went out is no longer in the user's Trash: neither given nor left.
  levels_.resize(*outside);
  current_ = reachFromStart();
  return true;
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
    // is tried next. Only what the scan read there may be given later.
    const Level& lost = levels_.back();
    if (!lost.inspectOnly) {
      for (size_t next = lost.next; next < lost.entries.size(); ++next) {
        const Listed& entry = lost.entries[next];
        if (scanned_ && scanned_->holds(entry.inode)) left(pathOf(entry.name), entry);
      }
    }
    levels_.pop_back();
    if (levels_.empty()) return {};
  }
}

}  // namespace

bool TreeOwnership::LeftEntry::is(const struct statx& status) const {
  return FileIdentity::of(status) == identity && (birth == "-" || birthOf(status) == birth);
}

TreeOwnership::Outcome TreeOwnership::give(int fd, uid_t formerOwner, uid_t uid, gid_t gid,
                                           const ScannedEntries& scanned) {
  return Handover(fd, formerOwner, uid, gid, &scanned).run();
}

TreeOwnership::Outcome TreeOwnership::giveLeft(int fd, uid_t formerOwner, uid_t uid, gid_t gid,
                                               const ScannedEntries& scanned) {
  return Handover(fd, formerOwner, uid, gid, &scanned, true).run();
}

TreeOwnership::Outcome TreeOwnership::inspect(int fd, uid_t uid, gid_t gid) {
  return Handover(fd, uid, uid, gid, nullptr).run();
}
