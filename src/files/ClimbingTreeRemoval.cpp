#include "files/ClimbingTreeRemoval.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

// The walk's helpers, scoped here: names at file scope must be unique in
// the folder, which is compiled in batches.
namespace ClimbingTreeRemoval {
namespace {

using Status = DirectoryReader::Status;

constexpr unsigned kMask = STATX_TYPE | STATX_INO;

bool isMountRoot(const Status& status) {
  return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// Whether the open `fd` is the object `identity` names: 0, or the errno
// (ESTALE for another object).
int isObject(int fd, const FileIdentity& identity) {
  Status opened{};
  if (const int error = DirectoryReader::statOpen(fd, kMask, opened)) return error;
  return FileIdentity::of(opened) == identity ? 0 : ESTALE;
}

// One folder on the way from the start down to the folder being emptied.
struct Level {
  std::string name;  // in the folder above (for the start, in its parent)
  FileIdentity identity;
  std::vector<std::string> entries;  // as listed when it was entered
  size_t next = 0;
  // Something below stays, so the folder stays too.
  bool keeps = false;
};

class Removal {
 public:
  Removal(int parentFd, const char* name, const FileIdentity& expected)
      : parentFd_(parentFd), name_(name), expected_(expected) {}

  ClimbingTreeRemoval::Outcome run();

 private:
  // Removes the entry `name` of the innermost folder, or enters it.
  void visit(const std::string& name);
  // Opens the folder `name` of the innermost folder (examined as `status`)
  // and lists it as the innermost level: 0, or the errno.
  int enter(int parentFd, const std::string& name, const Status& status);
  // Leaves the innermost level, emptied, and removes its folder from the
  // one above unless something in it stays: false when the walk cannot go
  // on.
  bool leave();
  // Opens the folder of the innermost level again from the start, each
  // folder on the way checked to be the one listed.
  FileDescriptor reachFromStart() const;
  std::string pathOf(const std::string& name) const;
  void stays(const std::string& path, int error);
  // Removes `name` of `folderFd` (a folder when `folder`): counted, or
  // noted as staying.
  void unlinkEntry(int folderFd, const std::string& name, bool folder, const std::string& path);

  const int parentFd_;
  const std::string name_;
  const FileIdentity expected_;
  Status start_{};
  std::vector<Level> levels_;
  FileDescriptor current_;  // the innermost level's folder
  DirectoryReader reader_{64 * 1024};
  ClimbingTreeRemoval::Outcome outcome_;
};

std::string Removal::pathOf(const std::string& name) const {
  std::string path;
  for (const Level& level : levels_) path.append(level.name).append(1, '/');
  if (name.empty() && !path.empty()) path.pop_back();
  return path + name;
}

void Removal::stays(const std::string& path, int error) {
  if (outcome_.error == 0) {
    outcome_.error = error;
    outcome_.firstLeft = path;
  }
  // Every folder holding it stays too.
  for (Level& level : levels_) level.keeps = true;
}

void Removal::unlinkEntry(int folderFd, const std::string& name, bool folder, const std::string& path) {
  if (::unlinkat(folderFd, name.c_str(), folder ? AT_REMOVEDIR : 0) == 0) {
    ++outcome_.removed;
  } else if (errno != ENOENT) {
    stays(path, errno);
  }
}

ClimbingTreeRemoval::Outcome Removal::run() {
  if (const int error = DirectoryReader::statEntry(parentFd_, name_.c_str(), STATX_BASIC_STATS, start_)) {
    outcome_.error = error;
    outcome_.firstLeft = name_;
    return outcome_;
  }
  if (FileIdentity::of(start_) != expected_) {
    outcome_.error = ESTALE;
    outcome_.firstLeft = name_;
    return outcome_;
  }
  if (!S_ISDIR(start_.stx_mode)) {
    unlinkEntry(parentFd_, name_, false, name_);
    return outcome_;
  }
  if (const int error = enter(parentFd_, name_, start_)) {
    stays(name_, error);
    return outcome_;
  }
  while (!levels_.empty()) {
    Level& level = levels_.back();
    if (level.next < level.entries.size()) {
      const std::string name = level.entries[level.next++];
      visit(name);
    } else if (!leave()) {
      break;
    }
  }
  return outcome_;
}

void Removal::visit(const std::string& name) {
  Status status{};
  if (const int error = DirectoryReader::statEntry(current_.get(), name.c_str(), kMask, status)) {
    if (error != ENOENT) stays(pathOf(name), error);
    return;
  }
  // Something mounted stays where it is, folder or file.
  const bool otherDevice =
      status.stx_dev_major != start_.stx_dev_major || status.stx_dev_minor != start_.stx_dev_minor;
  if (otherDevice || isMountRoot(status)) {
    stays(pathOf(name), EBUSY);
    return;
  }
  if (!S_ISDIR(status.stx_mode)) {
    unlinkEntry(current_.get(), name, false, pathOf(name));
    return;
  }
  const std::string path = pathOf(name);
  if (const int error = enter(current_.get(), name, status)) {
    if (error != ENOENT) stays(path, error);
  }
}

int Removal::enter(int parentFd, const std::string& name, const Status& status) {
  const int fd = DirectoryReader::openFolderAt(parentFd, name.c_str());
  // Another kind of entry put at the name (a link refuses O_NOFOLLOW).
  if (fd == -ELOOP || fd == -ENOTDIR) return ESTALE;
  if (fd < 0) return -fd;
  FileDescriptor folder(fd);
  const FileIdentity identity = FileIdentity::of(status);
  if (const int error = isObject(fd, identity)) return error;
  Level level{name, identity, {}, 0, false};
  reader_.begin(fd);
  DirectoryReader::Entry entry;
  while (reader_.next(entry)) level.entries.emplace_back(entry.name);
  if (reader_.error()) return reader_.error();
  levels_.push_back(std::move(level));
  current_ = std::move(folder);
  return 0;
}

bool Removal::leave() {
  const Level left = std::move(levels_.back());
  levels_.pop_back();
  if (levels_.empty()) {
    current_ = FileDescriptor();
    if (!left.keeps) unlinkEntry(parentFd_, left.name, true, left.name);
    return false;
  }
  FileDescriptor parent(DirectoryReader::openFolderAt(current_.get(), ".."));
  // The folder left may have been moved elsewhere meanwhile: its ".." is
  // then another folder, and the one above is reached from the start.
  if (!parent.valid() || isObject(parent.get(), levels_.back().identity) != 0) parent = reachFromStart();
  current_ = std::move(parent);
  if (!current_.valid()) {
    stays(pathOf(left.name), ESTALE);
    return false;
  }
  if (left.keeps) {
    levels_.back().keeps = true;
    return true;
  }
  unlinkEntry(current_.get(), left.name, true, pathOf(left.name));
  return true;
}

FileDescriptor Removal::reachFromStart() const {
  FileDescriptor folder(DirectoryReader::openFolderAt(parentFd_, levels_.front().name.c_str()));
  for (size_t reached = 0; folder.valid(); ++reached) {
    if (isObject(folder.get(), levels_[reached].identity) != 0) return {};
    if (reached + 1 == levels_.size()) return folder;
    folder = FileDescriptor(DirectoryReader::openFolderAt(folder.get(), levels_[reached + 1].name.c_str()));
  }
  return {};
}

}  // namespace
}  // namespace ClimbingTreeRemoval

ClimbingTreeRemoval::Outcome ClimbingTreeRemoval::remove(int parentFd, const char* name, const FileIdentity& expected) {
  return Removal(parentFd, name, expected).run();
}
